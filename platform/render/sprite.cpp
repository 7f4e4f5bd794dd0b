/*
 * Builds sprites from a texture, a rectangle and a pivot, working out corner positions and texture
 * coordinates once so that drawing can just read them. fromTexture() passes the whole texture to
 * create(), which checks and limits its input before filling the sprite in.
 */
#include "platform/render/sprite.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace tv {

std::shared_ptr<Sprite> Sprite::create(TexturePtr texture, Rect rect, Vec2 pivot,
                                       float pixelsPerUnit) {
  if (!texture) {
    logError("Sprite::create: no texture");
    return nullptr;
  }
  // Written as a negated test so that NaN is caught as well as zero and negative values.
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit)) {
    logError("Sprite::create: pixels per unit " + std::to_string(pixelsPerUnit) +
             " is not positive; using 100");
    pixelsPerUnit = 100.0f;
  }
  const float tw = static_cast<float>(texture->width());
  const float th = static_cast<float>(texture->height());
  const Rect inside{std::clamp(rect.x, 0.0f, tw), std::clamp(rect.y, 0.0f, th), 0, 0};
  Rect r = inside;
  // The size is limited to what is left after the start: x = 80 and width 50 in a texture 100 wide
  // give width 20.
  r.width = std::clamp(rect.width, 0.0f, tw - inside.x);
  r.height = std::clamp(rect.height, 0.0f, th - inside.y);
  if (!(r == rect)) {
    logWarning("Sprite::create: rectangle reaches outside the " + std::to_string(texture->width()) +
               "x" + std::to_string(texture->height()) + " texture; clipped to it");
  }

  auto s = std::make_shared<Sprite>();
  // The texture is moved from here on, so its size has to be read before this.
  s->texture_ = std::move(texture);
  s->rect_ = r;
  s->pivot_ = pivot;
  s->ppu_ = pixelsPerUnit;
  // Corners in rect pixels, then relative to the pivot, then in units.
  const Vec2 origin{pivot.x * r.width, pivot.y * r.height};
  const std::array<Vec2, 4> corners{Vec2{0, 0}, Vec2{0, r.height}, Vec2{r.width, r.height},
                                    Vec2{r.width, 0}};
  for (size_t i = 0; i < 4; ++i) {
    // A 200x100 rectangle with a centred pivot at 100 pixels per unit runs from (-1, -0.5) to (1,
    // 0.5).
    s->vertices_[i] = (corners[i] - origin) / pixelsPerUnit;
    const Vec2 texel{r.x + corners[i].x, r.y + corners[i].y};
    s->uv_[i] = {tw > 0 ? texel.x / tw : 0.0f, th > 0 ? texel.y / th : 0.0f};
  }
  return s;
}

std::shared_ptr<Sprite> Sprite::fromTexture(TexturePtr texture, float pixelsPerUnit) {
  if (!texture) {
    logError("Sprite::fromTexture: no texture");
    return nullptr;
  }
  const Rect whole{0, 0, static_cast<float>(texture->width()),
                   static_cast<float>(texture->height())};
  return create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Bounds Sprite::bounds() const {
  // Corners 0 and 2 are the least and greatest, as sizes are not negative and pixels per unit is
  // positive.
  const Vec3 mn{vertices_[0].x, vertices_[0].y, 0};
  const Vec3 mx{vertices_[2].x, vertices_[2].y, 0};
  return Bounds::fromMinMax(mn, mx);
}

}  // namespace tv
