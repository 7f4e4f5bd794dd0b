/*
 * Turns a quad with corners in the order lower left, upper left, upper right, lower right into
 * whole-pixel and whole-texel rectangles. uprightCopy() first checks the shape and the texture
 * axes, then lets span() solve x and y separately and joins the two results. An engaged but empty
 * result means there is nothing to draw, while nullopt tells the caller to draw the quad another
 * way.
 */
#include "platform/render/upright_copy.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

// Checked before any rounding, since lround has no defined result for NaN or infinity.
bool finite(const ScreenQuad& q) {
  for (const ScreenVertex& v : q)
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv.x) ||
        !std::isfinite(v.uv.y))
      return false;
  return true;
}

// Edges lower left - upper left and upper right - lower right run down the screen, the other
// two across it, once the corners sit on whole pixels.
bool uprightShape(const ScreenQuad& q) {
  // Corners at x 10.2 and 10.4 both round to 10 and count as one edge; 10.4 and 10.6 do not.
  auto x = [&q](size_t i) { return std::round(q[i].position.x); };
  auto y = [&q](size_t i) { return std::round(q[i].position.y); };
  return x(0) == x(1) && x(2) == x(3) && y(0) == y(3) && y(1) == y(2);
}

// The texture runs along the same axes: u changes only across, v only down.
bool uprightTexture(const ScreenQuad& q, int w, int h) {
  // Measured in texels, hence the multiplication by size: on a texture 100 wide, u may differ by
  // just under 0.0001.
  constexpr float kTexelSlack = 0.01f;
  auto same = [](float a, float b, int size) {
    return std::abs(a - b) * static_cast<float>(size) < kTexelSlack;
  };
  return same(q[0].uv.x, q[1].uv.x, w) && same(q[2].uv.x, q[3].uv.x, w) &&
         same(q[0].uv.y, q[3].uv.y, h) && same(q[1].uv.y, q[2].uv.y, h);
}

int roundToInt(double v) {
  return static_cast<int>(std::lround(v));
}

enum class Fit { nothing, copy, tooFar };

// Both ranges are half open, and s0 stays below s1 even when mirrored; flip carries the direction.
struct Span {
  int d0 = 0, d1 = 0;  // pixels
  int s0 = 0, s1 = 0;  // texels
  bool flip = false;
};

// One axis: the edge at pixel ea shows texel coordinate ta, the edge at eb shows tb.
Fit span(float ea, float ta, float eb, float tb, int size, int c0, int c1, Span& out) {
  // Edge and texel coordinate are swapped together, so each edge keeps its own texel and a
  // mirrored quad shows up as ta > tb.
  if (ea > eb) {
    std::swap(ea, eb);
    std::swap(ta, tb);
  }
  out.flip = ta > tb;
  const int sa = std::clamp(roundToInt(ta), 0, size);
  const int sb = std::clamp(roundToInt(tb), 0, size);
  const int texels = std::abs(sb - sa);
  if (texels == 0) return Fit::nothing;
  const int a = roundToInt(ea);
  // Keeps one texel per pixel when the size is within a pixel of it. Edges 10.4 and 42.6 showing
  // 32 texels would round to 10 and 43, 33 pixels wide; b becomes 42 instead.
  const int b =
      std::abs((eb - ea) - static_cast<float>(texels)) < 1.0f ? a + texels : roundToInt(eb);
  if (b <= a) return Fit::nothing;
  const int va = std::max(a, c0), vb = std::min(b, c1);
  if (va >= vb) return Fit::nothing;
  if (va == a && vb == b) {
    out = {a, b, std::min(sa, sb), std::max(sa, sb), out.flip};
    return Fit::copy;
  }
  // Only the texels that show, widened to whole texels, and the pixels those cover.
  const double perPixel = static_cast<double>(sb - sa) / (b - a);
  // Example: 4 texels over pixels 0 to 40, clipped to 15 to 25, give t0 = 1.5 and t1 = 2.5.
  // Widened to texels 1 to 3 they cover pixels 10 to 30, so the result can reach past the clip.
  // perPixel is negative when mirrored, hence the min and max below.
  const double t0 = sa + (va - a) * perPixel, t1 = sa + (vb - a) * perPixel;
  // Without the slack, a rounding error just past a whole number would pull in one more texel.
  constexpr double kSlack = 1e-6;
  const int lo =
      std::max(std::min(sa, sb), static_cast<int>(std::floor(std::min(t0, t1) + kSlack)));
  const int hi = std::min(std::max(sa, sb), static_cast<int>(std::ceil(std::max(t0, t1) - kSlack)));
  if (hi <= lo) return Fit::nothing;
  const double x0 = a + (lo - sa) / perPixel, x1 = a + (hi - sa) / perPixel;
  out.d0 = roundToInt(std::min(x0, x1));
  out.d1 = roundToInt(std::max(x0, x1));
  out.s0 = lo;
  out.s1 = hi;
  if (out.d1 <= out.d0) return Fit::nothing;
  return out.d1 - out.d0 > 2 * (c1 - c0) ? Fit::tooFar : Fit::copy;
}

}  // namespace

std::optional<TexelCopy> uprightCopy(const ScreenQuad& q, int texWidth, int texHeight,
                                     const PixelRect& clip) {
  if (texWidth <= 0 || texHeight <= 0 || !finite(q)) return TexelCopy{};
  if (!uprightShape(q) || !uprightTexture(q, texWidth, texHeight)) return std::nullopt;
  const float w = static_cast<float>(texWidth), h = static_cast<float>(texHeight);
  Span sx, sy;
  // The two corners of an edge may differ by a fraction of a pixel, so their mean stands for the
  // edge.
  const Fit fx = span((q[0].position.x + q[1].position.x) * 0.5f, q[0].uv.x * w,
                      (q[2].position.x + q[3].position.x) * 0.5f, q[3].uv.x * w, texWidth, clip.x0,
                      clip.x1, sx);
  const Fit fy = span((q[0].position.y + q[3].position.y) * 0.5f, q[0].uv.y * h,
                      (q[1].position.y + q[2].position.y) * 0.5f, q[1].uv.y * h, texHeight, clip.y0,
                      clip.y1, sy);
  // Tested before tooFar: if one axis shows nothing, the quad is invisible however far the other
  // reaches.
  if (fx == Fit::nothing || fy == Fit::nothing) return TexelCopy{};
  if (fx == Fit::tooFar || fy == Fit::tooFar) return std::nullopt;
  return TexelCopy{{sx.d0, sy.d0, sx.d1, sy.d1}, {sx.s0, sy.s0, sx.s1, sy.s1}, sx.flip, sy.flip};
}

std::optional<PixelRect> uprightRect(const ScreenQuad& q, const PixelRect& clip) {
  if (!finite(q)) return PixelRect{};
  if (!uprightShape(q)) return std::nullopt;
  auto px = [](float v) { return static_cast<int>(std::lround(v)); };
  const int xa = px(q[0].position.x), xb = px(q[3].position.x);
  const int ya = px(q[0].position.y), yb = px(q[1].position.y);
  const PixelRect r{std::min(xa, xb), std::min(ya, yb), std::max(xa, xb), std::max(ya, yb)};
  return r.intersect(clip);
}

}  // namespace tv
