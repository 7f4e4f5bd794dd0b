#include "canvas/image.h"

#include <algorithm>
#include <cstring>

#include "canvas/mask.h"
#include "canvas/mask_pool.h"
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"

namespace tarvik {

namespace {

// One pixel, then block copies of what is filled so far: as fast as the memory allows.
void fillPixels(tv::Texture2D& t, tv::Color32 c) {
  const size_t n = static_cast<size_t>(t.width()) * static_cast<size_t>(t.height());
  if (n == 0) return;
  tv::Color32* px = t.data();
  px[0] = c;
  for (size_t done = 1; done < n;) {
    const size_t step = std::min(done, n - done);
    std::memcpy(px + done, px, step * sizeof(tv::Color32));
    done += step;
  }
}

}  // namespace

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
  const MaskSize size = defaultMaskSize(w, h);
  tv::Material& material = sr->material();
  tv::TexturePtr mask = material.getTexture(tv::kMaskTex);
  // A mask nobody else holds is cleared in place, which is the same as a new one to all.
  const bool reuse = heldOnlyBySlot(mask) && mask->width() == size.width &&
                     mask->height() == size.height && mask->format() == tv::TextureFormat::RGBA32 &&
                     !mask->mipmaps();
  if (!reuse)
    mask =
        std::make_shared<tv::Texture2D>(size.width, size.height, tv::TextureFormat::RGBA32, false);
  // Every pixel white and fully transparent; the order of filling changes nothing.
  fillPixels(*mask, tv::Color32{255, 255, 255, 0});
  mask->apply();
  material.setTexture(tv::kMaskTex, std::move(mask));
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
