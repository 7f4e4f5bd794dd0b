#include "platform/ui/focus_ring.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/image/shape_painters.h"
#include "platform/image/texture.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/desktop_overlay.h"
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

void FocusRing::place(SpriteRenderer& ring, const Bounds& control, float radius, float z, int layer,
                      const Camera& camera) {
  // Views taller than the theme's show everything that many times larger in units.
  const float scale = camera.orthographicSize() / Overlay::kViewHalfHeight;
  const float ppu =
      static_cast<float>(std::max(camera.pixelHeight(), 1)) / (2 * camera.orthographicSize());
  const Vec2 size = control.size().xy();
  const float out = (theme::kFocusRingGap + theme::kFocusRingWidth) * scale;
  // A pixel of margin on each side keeps the outer edge's soft pixels inside the picture.
  const int w = static_cast<int>(std::ceil((size.x + 2 * out) * ppu)) + 2;
  const int h = static_cast<int>(std::ceil((size.y + 2 * out) * ppu)) + 2;
  const float corner = std::min(radius, std::min(size.x, size.y) / 2) + out;
  ring.setSprite(sprite(w, h, corner * ppu, theme::kFocusRingWidth * scale * ppu, ppu));
  ring.setColor(theme::kAccent);
  GameObject& go = ring.gameObject();
  go.setLayer(layer);
  go.transform().setPosition({control.center.x, control.center.y, z});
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
