// Makes layers: takes the last hidden object of the pool (or makes a new one), puts it under
// the background layer with a sprite of the given picture, a fresh pick shape, the default
// tool and a clear mask, and selects it.
//
// Unselected layers all stand at depth 0. Among them the later child of the background is
// drawn on top, and a touch on their overlap picks that same one: the engine draws and
// queries equal depths in hierarchy order. A new layer is the last child, so it lies on top.
#pragma once

#include <vector>

#include "canvas/outline_cache.h"
#include "platform/core/handle.h"
#include "platform/image/texture.h"
#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tarvik {

class ControlItem;

class CreateLayer : public tv::Component {
 public:
  // Template of every layer's material: draws the sprite hidden where _MaskTex is opaque.
  tv::MaterialPtr eraseMaterial;
  // Every layer object ever made here, shown or hidden, in order of creation. Layers are
  // never destroyed, only hidden and reused.
  std::vector<tv::Handle<tv::GameObject>> listLayer;
  ControlItem* controlItem = nullptr;

  void awake() override;

  // The new layer, selected, as the background's last child; nullptr (logged) without a
  // picture or a background to put it on.
  tv::GameObject* CreateNewLayer(const tv::TexturePtr& image);
  // The last inactive object of listSave, or a new "NewLayer" appended to it; active.
  tv::GameObject* PoolingObject(std::vector<tv::Handle<tv::GameObject>>& listSave);

 private:
  OutlineCache outlines_;
};

}  // namespace tarvik
