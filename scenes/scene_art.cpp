/*
 * Turns sizes in world units into painted textures. The plate painters convert lengths to pixels
 * at kArtPpu, describe the shape in pixels from the texture's centre and let paint sample it;
 * sprite then maps the pixels back to the same world size. The backdrop does both steps itself at
 * its own coarser scale.
 */
#include "scenes/scene_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tarvik::art {

// The inverse of pixels(): a plate painted for 2.4 units is 480 pixels wide and shows 2.4 units
// wide at scale 1.
tv::SpritePtr sprite(const tv::TexturePtr& t) {
  return tv::Sprite::fromTexture(t, kArtPpu);
}

// Rounds to the nearest pixel and never returns less than 1, so a tiny length still gives a valid
// texture size.
int pixels(float units) {
  return std::max(1, static_cast<int>(std::lround(units * kArtPpu)));
}

tv::TexturePtr plate(tv::Vec2 size, float radius, tv::Color fill, float rimWidth,
                     tv::Color rimColour) {
  const int w = pixels(size.x), h = pixels(size.y);
  // A pixel's margin all round keeps the anti-aliased edge inside the texture.
  const tv::Vec2 half{w * 0.5f - 1, h * 0.5f - 1};
  // The radius is capped at the half extents. A disc of 0.8 units is 160 pixels wide with half =
  // 79, so its radius of 80 becomes 79.
  const tv::Plate look{half, std::min({radius * kArtPpu, half.x, half.y}), fill, rimWidth * kArtPpu,
                       rimColour};
  return paint(
      w, h, [&look](tv::Vec2 p) { return look.at(p); }, tv::Symmetry::both);
}

tv::TexturePtr raisedPlate(tv::Vec2 size, float radius, tv::Color fill, float margin) {
  const int w = pixels(size.x + 2 * margin), h = pixels(size.y + 2 * margin);
  const tv::Vec2 half{size.x * kArtPpu * 0.5f, size.y * kArtPpu * 0.5f};
  const tv::RaisedPlate look{half, std::min({radius * kArtPpu, half.x, half.y}), fill,
                             margin * kArtPpu};
  // The shadow makes top and bottom differ, so only left and right may be mirrored.
  return paint(
      w, h, [&look](tv::Vec2 p) { return look.at(p); }, tv::Symmetry::leftRight);
}

tv::TexturePtr disc(float diameter, tv::Color fill, float rimWidth, tv::Color rimColour) {
  return plate({diameter, diameter}, diameter * 0.5f, fill, rimWidth, rimColour);
}

tv::SpritePtr backdrop(tv::Vec2 size, tv::Color bottom, tv::Color top, tv::Color glow,
                       tv::Vec2 glowAt, float glowRadius) {
  constexpr float kPpu = kBackdropPpu;
  const int w = std::max(2, static_cast<int>(size.x * kPpu));
  const int h = std::max(2, static_cast<int>(size.y * kPpu));
  const tv::VerticalGradient base{static_cast<float>(h), bottom, top};
  const tv::Glow light{glowAt * kPpu, glowRadius * kPpu, glow};
  // The glow is laid over the gradient. The sprite must use the painting scale, or it would not
  // show at the requested size.
  return tv::Sprite::fromTexture(
      paint(w, h, [&](tv::Vec2 p) { return tv::over(light.at(p), base.at(p)); }), kPpu);
}

void stampCentred(tv::Texture2D& dst, const tv::Texture2D& src) {
  // Whole pixels: an odd difference cannot be centred exactly. The offsets are negative when src
  // is larger than dst, and the bounds check below then crops it.
  const int ox = (dst.width() - src.width()) / 2, oy = (dst.height() - src.height()) / 2;
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const int dx = ox + x, dy = oy + y;
      if (dx < 0 || dy < 0 || dx >= dst.width() || dy >= dst.height()) continue;
      dst.setPixel(dx, dy, tv::over(src.getPixel(x, y), dst.getPixel(dx, dy)));
    }
  dst.apply();
}

tv::TexturePtr solid(tv::Color c) {
  auto t = std::make_shared<tv::Texture2D>(1, 1);
  tv::fillPlain(*t, c);
  return t;
}

}  // namespace tarvik::art
