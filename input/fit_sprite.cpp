/*
 * Recomputes scale and position from the sprite's size and the area, without building on earlier
 * results.
 */
#include "input/fit_sprite.h"

#include <algorithm>

#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"

namespace tarvik {

void FitSprite::update() {
  Fit();
}

void FitSprite::Fit() {
  const auto* r = getComponent<tv::SpriteRenderer>();
  if (!r || !r->sprite() || !(area.width > 0) || !(area.height > 0)) return;
  const tv::Rect px = r->sprite()->rect();
  const float ppu = r->sprite()->pixelsPerUnit();
  if (!(px.width > 0) || !(px.height > 0) || !(ppu > 0)) return;
  // Each quotient fills one side, and the smaller keeps the sprite whole: 200 x 100 pixels at ppu
  // 100 in a 4 x 4 area give min(2, 4) = 2.
  const float s = std::min(area.width * ppu / px.width, area.height * ppu / px.height);
  tv::Transform& t = transform();
  t.setLocalScale({s, s, s});
  t.setLocalPosition({area.x + area.width / 2, area.y + area.height / 2, t.localPosition().z});
}

}  // namespace tarvik
