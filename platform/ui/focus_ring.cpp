#include "platform/ui/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/image/shape_painters.h"
#include "platform/image/texture.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/theme.h"

namespace tv {

float FocusRing::cornerOf(const Sprite& plate) {
  const Texture2D* t = plate.texture().get();
  const Rect r = plate.rect();
  if (!t || t->width() <= 0 || t->height() <= 0 || !(plate.pixelsPerUnit() > 0)) return 0;
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  const int side = static_cast<int>(std::min(r.width, r.height)) / 2;
  // The lower left corner's arc meets the diagonal radius * (1 - 1/sqrt 2) in from the corner.
  constexpr float kDiagonal = 0.29289322f;
  for (int i = 0; i < side; ++i) {
    const int x = x0 + i, y = y0 + i;
    if (x >= t->width() || y >= t->height()) break;
    if (t->row(y)[x].a >= 128) return static_cast<float>(i) / kDiagonal / plate.pixelsPerUnit();
  }
  return 0;
}

Bounds FocusRing::frame(const Bounds& control, float out, const Bounds& view) {
  const Vec3 lo = control.min(), hi = control.max(), vlo = view.min(), vhi = view.max();
  const float room = std::min({lo.x - vlo.x, lo.y - vlo.y, vhi.x - hi.x, vhi.y - hi.y});
  // Near an edge the ring comes in as far on every side, so that it stays even all round.
  if (room >= 0) {
    const float o = std::min(out, room);
    return {control.center, control.extents + Vec3{o, o, 0}};
  }
  // A control reaching past the edge: the ring keeps to the view there.
  const Vec3 grown{out, out, 0};
  const Vec3 clampedLo{std::max(lo.x - out, vlo.x), std::max(lo.y - out, vlo.y), lo.z};
  const Vec3 clampedHi{std::min(hi.x + out, vhi.x), std::min(hi.y + out, vhi.y), hi.z};
  // One (nearly) out of view keeps its ring as it is rather than a ring squeezed to nothing.
  if (!(clampedHi.x - clampedLo.x > 2 * out) || !(clampedHi.y - clampedLo.y > 2 * out))
    return Bounds::fromMinMax(lo - grown, hi + grown);
  return Bounds::fromMinMax(clampedLo, clampedHi);
}

void FocusRing::place(SpriteRenderer& ring, const Bounds& control, float radius, float z, int layer,
                      const Camera& camera, float scale) {
  const float ppu =
      static_cast<float>(std::max(camera.pixelHeight(), 1)) / (2 * camera.orthographicSize());
  // Never thinner than two pixels, however small the window.
  const float width = std::max(theme::kFocusRingWidth * scale, kLeastWidthPixels / ppu);
  const float out = theme::kFocusRingGap * scale + width;
  const Rect pixels = camera.pixelRect();
  const Vec3 viewLo = camera.screenToWorldPoint({pixels.x, pixels.y, 0});
  const Vec3 viewHi = camera.screenToWorldPoint({pixels.xMax(), pixels.yMax(), 0});
  const Bounds box = frame(control, out, Bounds::fromMinMax(viewLo, viewHi));
  // Where the view's edge left no room outside, the band lies over the control's own edge; its
  // corners are as much tighter as it was pulled in, so that they stay concentric.
  const float least = std::min({control.min().x - box.min().x, control.min().y - box.min().y,
                                box.max().x - control.max().x, box.max().y - control.max().y});
  const Vec2 size = box.size().xy();
  const Vec2 inner = control.size().xy();
  const float corner = std::clamp(std::min(radius, std::min(inner.x, inner.y) / 2) + least, 0.0f,
                                  std::min(size.x, size.y) / 2);
  // A pixel of margin on each side keeps the outer edge's soft pixels inside the picture.
  const int w = static_cast<int>(std::ceil(size.x * ppu)) + 2;
  const int h = static_cast<int>(std::ceil(size.y * ppu)) + 2;
  ring.setSprite(sprite(w, h, corner * ppu, width * ppu, ppu));
  ring.setColor(theme::kAccent);
  GameObject& go = ring.gameObject();
  go.setLayer(layer);
  go.transform().setPosition({box.center.x, box.center.y, z});
}

SpritePtr FocusRing::sprite(int w, int h, float radius, float width, float pixelsPerUnit) {
  if (kept_ && w == keptW_ && h == keptH_ && radius == keptRadius_ && width == keptWidth_ &&
      pixelsPerUnit == keptPpu_)
    return kept_;
  auto t = std::make_shared<Texture2D>(w, h);
  // White, tinted by the renderer; clear white inside so that filtering keeps the band's hue.
  const Plate band{{w * 0.5f - 1, h * 0.5f - 1}, radius, {1, 1, 1, 0}, width, Color::white()};
  paintCentred(
      *t, [&band](Vec2 p) { return band.at(p); }, Symmetry::both);
  t->setName("focusRing");
  kept_ = Sprite::fromTexture(t, pixelsPerUnit);
  keptW_ = w;
  keptH_ = h;
  keptRadius_ = radius;
  keptWidth_ = width;
  keptPpu_ = pixelsPerUnit;
  return kept_;
}

}  // namespace tv
