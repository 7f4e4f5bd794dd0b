#include "canvas/image.h"

#include <algorithm>

#include "canvas/mask.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"

namespace tarvik {

tv::SpriteRenderer* Image::renderer() const {
  auto* sr = getComponent<tv::SpriteRenderer>();
  if (!sr) tv::logError("Image on '" + gameObject().name() + "' has no sprite renderer");
  return sr;
}

void Image::SetMaskDefault() {
  tv::SpriteRenderer* sr = renderer();
  if (!sr) return;
  int w = 0, h = 0;
  if (sr->sprite() && sr->sprite()->texture()) {
    w = sr->sprite()->texture()->width();
    h = sr->sprite()->texture()->height();
  } else {
    tv::logWarning("Image on '" + gameObject().name() + "' has no picture; its mask is 256 x 1");
  }
  auto mask = std::make_shared<tv::Texture2D>(kMaskWidth, defaultMaskHeight(w, h),
                                              tv::TextureFormat::RGBA32, false);
  // Every pixel white and fully transparent; the order of filling changes nothing.
  tv::Color32* px = mask->data();
  std::fill(px, px + static_cast<size_t>(mask->width()) * static_cast<size_t>(mask->height()),
            tv::Color32{255, 255, 255, 0});
  mask->apply();
  sr->material().setTexture(tv::kMaskTex, std::move(mask));
}

void Image::SetMask(const tv::Texture2D& textureSample) {
  tv::SpriteRenderer* sr = renderer();
  if (!sr) return;
  sr->material().setTexture(tv::kMaskTex, copyMask(textureSample));
}

tv::TexturePtr Image::mask() const {
  const auto* sr = getComponent<tv::SpriteRenderer>();
  if (!sr) return nullptr;
  const tv::Material* m = sr->drawMaterial();
  return m ? m->getTexture(tv::kMaskTex) : nullptr;
}

}  // namespace tarvik
