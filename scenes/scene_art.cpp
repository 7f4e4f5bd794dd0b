#include "scenes/scene_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/float_util.h"

namespace tarvik::art {

float coverage(float d) {
  return tv::clamp01(0.5f - d);
}

float roundBox(tv::Vec2 p, tv::Vec2 half, float r) {
  const float qx = std::fabs(p.x) - half.x + r, qy = std::fabs(p.y) - half.y + r;
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  const float outside = ox > 0 || oy > 0 ? std::sqrt(ox * ox + oy * oy) : 0.0f;
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segment(tv::Vec2 p, tv::Vec2 a, tv::Vec2 b) {
  const tv::Vec2 pa = p - a, ba = b - a;
  const float h = tv::clamp01(tv::dot(pa, ba) / tv::dot(ba, ba));
  return (pa - ba * h).magnitude();
}

tv::Color over(tv::Color top, tv::Color below) {
  const float a = top.a + below.a * (1 - top.a);
  if (a <= 0) return tv::Color::clear();
  auto ch = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
  return {ch(top.r, below.r), ch(top.g, below.g), ch(top.b, below.b), a};
}

tv::Color withCoverage(tv::Color c, float cov) {
  return {c.r, c.g, c.b, c.a * cov};
}

tv::SpritePtr sprite(const tv::TexturePtr& t) {
  return tv::Sprite::fromTexture(t, kArtPpu);
}

int pixels(float units) {
  return std::max(1, static_cast<int>(std::lround(units * kArtPpu)));
}

tv::TexturePtr plate(tv::Vec2 size, float radius, tv::Color fill, float rimWidth,
                     tv::Color rimColour) {
  const int w = pixels(size.x), h = pixels(size.y);
  const tv::Vec2 half{w * 0.5f - 1, h * 0.5f - 1};
  const float r = std::min({radius * kArtPpu, half.x, half.y});
  const float rim = rimWidth * kArtPpu;
  return paint(w, h, [=](tv::Vec2 p) {
    const float d = roundBox(p, half, r);
    // Most pixels lie wholly outside, inside the rim or inside the fill.
    if (d >= 0.5f) return tv::Color::clear();
    if (rim <= 0) return d <= -0.5f ? fill : withCoverage(fill, coverage(d));
    if (d + rim <= -0.5f) return fill;
    const tv::Color inner = withCoverage(fill, coverage(d + rim));
    return withCoverage(over(inner, rimColour), coverage(d));
  });
}

tv::TexturePtr raisedPlate(tv::Vec2 size, float radius, tv::Color fill, float margin) {
  const int w = pixels(size.x + 2 * margin), h = pixels(size.y + 2 * margin);
  const tv::Vec2 half{size.x * kArtPpu * 0.5f, size.y * kArtPpu * 0.5f};
  const float r = std::min({radius * kArtPpu, half.x, half.y});
  const float soft = margin * kArtPpu;
  const tv::Vec2 drop{0, -soft * 0.35f};
  return paint(w, h, [=](tv::Vec2 p) {
    const float plateD = roundBox(p, half, r);
    if (plateD <= -0.5f && fill.a >= 1) return fill;
    const float shadowD = roundBox(p - drop, half, r);
    const float shadow = 0.45f * (1 - tv::clamp01(shadowD / soft));
    const tv::Color below{0, 0, 0, shadowD < 0 ? 0.45f : shadow * shadow / 0.45f};
    return over(withCoverage(fill, coverage(plateD)), below);
  });
}

tv::TexturePtr disc(float diameter, tv::Color fill, float rimWidth, tv::Color rimColour) {
  return plate({diameter, diameter}, diameter * 0.5f, fill, rimWidth, rimColour);
}

tv::SpritePtr backdrop(tv::Vec2 size, tv::Color bottom, tv::Color top, tv::Color glow,
                       tv::Vec2 glowAt, float glowRadius) {
  constexpr float kPpu = kBackdropPpu;
  const int w = std::max(2, static_cast<int>(size.x * kPpu));
  const int h = std::max(2, static_cast<int>(size.y * kPpu));
  const tv::Vec2 centre = glowAt * kPpu;
  const float radius = glowRadius * kPpu;
  return tv::Sprite::fromTexture(
      paint(w, h,
            [=](tv::Vec2 p) {
              const float t = tv::clamp01(p.y / static_cast<float>(h) + 0.5f);
              const tv::Color base{bottom.r + (top.r - bottom.r) * t,
                                   bottom.g + (top.g - bottom.g) * t,
                                   bottom.b + (top.b - bottom.b) * t, 1};
              const float g = 1 - tv::clamp01((p - centre).magnitude() / radius);
              return over(withCoverage(glow, g * g), base);
            }),
      kPpu);
}

void stampCentred(tv::Texture2D& dst, const tv::Texture2D& src) {
  const int ox = (dst.width() - src.width()) / 2, oy = (dst.height() - src.height()) / 2;
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const int dx = ox + x, dy = oy + y;
      if (dx < 0 || dy < 0 || dx >= dst.width() || dy >= dst.height()) continue;
      dst.setPixel(dx, dy, over(src.getPixel(x, y), dst.getPixel(dx, dy)));
    }
  dst.apply();
}

tv::TexturePtr solid(tv::Color c) {
  return paint(1, 1, [c](tv::Vec2) { return c; });
}

}  // namespace tarvik::art
