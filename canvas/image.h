// The component on every layer object, the background's included: the layer's stored tool
// (its lock state) and its erase mask, kept in the _MaskTex slot of the layer's own material.
#pragma once

#include "canvas/tool.h"
#include "platform/image/texture.h"
#include "platform/scene/component.h"

namespace tv {
class SpriteRenderer;
}

namespace tarvik {

class Image : public tv::Component {
 public:
  // autoSelect, or lockLayer while the layer is locked.
  Tool tool = Tool::pick;

  // A clear mask of the picture's shape (see defaultMaskSize).
  void SetMaskDefault();
  // A private copy of textureSample becomes the mask.
  void SetMask(const tv::Texture2D& textureSample);
  void SetToolDefault() { tool = Tool::autoSelect; }

  // The texture in the _MaskTex slot, or nullptr when the layer has none yet.
  tv::TexturePtr mask() const;

 private:
  tv::SpriteRenderer* renderer() const;
};

}  // namespace tarvik
