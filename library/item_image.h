// A library item: a pooled thumbnail that holds the image a layer is made from.
#pragma once

#include "platform/image/texture.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"

namespace tarvik {

class ItemImage : public tv::Cloneable<ItemImage> {
 public:
  // Draws the item; set on the template.
  tv::SpriteRenderer* Renderer = nullptr;
  tv::TexturePtr image;
  // Longest side of the drawn thumbnail, in world units (the grid pitch is 1.7).
  float thumbnailSize = 1.5f;

  void SetImage(tv::TexturePtr image);
  tv::TexturePtr GetImage() const { return image; }

  void remapReferences(const tv::CloneMap& map) override { Renderer = map.map(Renderer); }
};

}  // namespace tarvik
