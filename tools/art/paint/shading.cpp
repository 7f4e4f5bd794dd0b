/*
 * Gives flat shapes volume with ordinary painter calls: a three-stop gradient, a darker rim, and
 * noise laid over pixels already drawn.
 */
#include "tools/art/paint/shading.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

void fillLit(Painter& p, const Path& path, Color base, const Lit& lit) {
  const auto [lo, hi] = path.bounds();
  const Vec2 size = hi - lo;
  p.fill(path, Paint::linear(lo + size * 0.1f, hi - size * 0.05f,
                             Gradient{{{0, shade(base, 1 + lit.light)},
                                       {0.45f, base},
                                       {1, shade(base, 1 - lit.dark)}}}));
  if (lit.rim > 0) {
    // A 20 by 10 shape gets 0.06 * 10 + 0.5 = 1.1 units.
    const float w = lit.rimWidth > 0 ? lit.rimWidth : 0.06f * std::min(size.x, size.y) + 0.5f;
    p.save();
    p.clip(path);
    // The stroke straddles the outline and the clip hides its outer half, so double width leaves w
    // inside.
    p.stroke(path, w * 2, withAlpha(shade(base, 0.35f), lit.rim));
    p.restore();
  }
}

void texture(Painter& p, const Path& path, float frequency, float amount, uint32_t seed) {
  p.fill(path, Paint::function([=](Vec2 q) {
           const float n = fbm(q * frequency, seed, 3);
           return n > 0 ? Color{1, 1, 1, n * amount} : Color{0, 0, 0, -n * amount};
         }),
         1, Blend::atop);
}

}  // namespace tarvik::art
