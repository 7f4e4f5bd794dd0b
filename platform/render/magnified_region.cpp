/*
 * Derives the linear map between texels and screen from three corners of the quad and measures how
 * many pixels a texel spans along each texture axis. If either exceeds the threshold, the quad is
 * clipped and the texture coordinates of what remains give the texel rectangle. That rectangle
 * gets a size within the limits and is carried back to the screen by the same map, so its texels
 * land where the quad showed them.
 */
#include "platform/render/magnified_region.h"

#include <algorithm>
#include <cmath>

namespace tv {

namespace {

struct D2 {
  double x = 0, y = 0;
};

double cross(D2 a, D2 b) {
  return a.x * b.y - a.y * b.x;
}

}  // namespace

std::optional<MagnifiedRegion> magnifiedRegion(const ScreenQuad& q, int texWidth, int texHeight,
                                               const PixelRect& clip, float above, double maxPixels,
                                               int maxSide) {
  if (texWidth <= 0 || texHeight <= 0 || clip.empty()) return std::nullopt;
  const double w = texWidth, h = texHeight;
  // Screen = p0 + s a + t b and texel = t0 + s ds + t dt over the quad's own s and t.
  const D2 p0{q[0].position.x, q[0].position.y};
  const D2 a{q[3].position.x - p0.x, q[3].position.y - p0.y};
  const D2 b{q[1].position.x - p0.x, q[1].position.y - p0.y};
  const D2 t0{q[0].uv.x * w, q[0].uv.y * h};
  const D2 ds{(q[3].uv.x - q[0].uv.x) * w, (q[3].uv.y - q[0].uv.y) * h};
  const D2 dt{(q[1].uv.x - q[0].uv.x) * w, (q[1].uv.y - q[0].uv.y) * h};
  const double texDet = cross(ds, dt), screenDet = cross(a, b);
  // A quad with no area on screen or in the texture gives no usable inverse.
  if (!std::isfinite(texDet) || !std::isfinite(screenDet) || std::abs(texDet) < 1e-9 ||
      std::abs(screenDet) < 1e-9)
    return std::nullopt;
  // Screen pixels per texel along u and along v: the screen map times the inverse of the
  // texture map, column by column.
  const D2 perU{(a.x * dt.y - b.x * ds.y) / texDet, (a.y * dt.y - b.y * ds.y) / texDet};
  const D2 perV{(b.x * ds.x - a.x * dt.x) / texDet, (b.y * ds.x - a.y * dt.x) / texDet};
  // An unturned quad 100 pixels wide over 10 texels has perU (10, 0) and so mu 10.
  const double mu = std::hypot(perU.x, perU.y), mv = std::hypot(perV.x, perV.y);
  if (!(std::max(mu, mv) > above)) return std::nullopt;

  const ScreenPolygon visible = ScreenPolygon(q).clippedTo(clip);
  if (visible.empty()) return std::nullopt;
  // The bounds start inside out, so the visible corners decide them.
  double u0 = w, u1 = 0, v0 = h, v1 = 0;
  for (size_t i = 0; i < visible.size(); ++i) {
    u0 = std::min(u0, visible[i].uv.x * w);
    u1 = std::max(u1, visible[i].uv.x * w);
    v0 = std::min(v0, visible[i].uv.y * h);
    v1 = std::max(v1, visible[i].uv.y * h);
  }
  auto texel = [](double v, int size) {
    // Clamped while still a double, since converting a value outside int's range is undefined.
    return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size)));
  };
  MagnifiedRegion r;
  // Texture columns 3.4 to 7.2 give 2 to 9: rounded outwards, then one more on each side.
  r.texels = {texel(std::floor(u0) - 1, texWidth), texel(std::floor(v0) - 1, texHeight),
              texel(std::ceil(u1) + 1, texWidth), texel(std::ceil(v1) + 1, texHeight)};
  if (r.texels.empty()) return std::nullopt;

  // An axis on which the texture is shown reduced keeps its full texel count.
  const double pw = r.texels.width() * std::max(1.0, mu);
  const double ph = r.texels.height() * std::max(1.0, mv);
  // Area goes with the square of the factor, hence the root: 4000 by 1000 under a limit of 1000000
  // pixels gives 0.5, so 2000 by 500 if the sides allow it.
  const double shrink =
      std::min({1.0, std::sqrt(maxPixels / (pw * ph)), maxSide / pw, maxSide / ph});
  r.width = std::max(1, static_cast<int>(std::ceil(pw * shrink)));
  r.height = std::max(1, static_cast<int>(std::ceil(ph * shrink)));

  auto onScreen = [&](double tu, double tv) {
    const double du = tu - t0.x, dv = tv - t0.y;
    return Vec2{static_cast<float>(p0.x + perU.x * du + perV.x * dv),
                static_cast<float>(p0.y + perU.y * du + perV.y * dv)};
  };
  const double x0 = r.texels.x0, x1 = r.texels.x1, y0 = r.texels.y0, y1 = r.texels.y1;
  r.quad = {ScreenVertex{onScreen(x0, y1), {0, 1}}, ScreenVertex{onScreen(x0, y0), {0, 0}},
            ScreenVertex{onScreen(x1, y0), {1, 0}}, ScreenVertex{onScreen(x1, y1), {1, 1}}};
  return r;
}

}  // namespace tv
