/*
 * Rasterizes the moved caster into a grid of coverage, blurs the grid and paints it back as a dark
 * fill. The grid lies in pixels while the fill is given in the painter's coordinates, so the
 * matrix serves both ways: its inverse places the grid's corners, and the matrix itself finds the
 * cell for each painted point.
 */
#include "tools/art/surfaces/shadow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/paint/blur.h"

namespace tarvik::art {

using tv::Vec2;

void castShadow(Painter& p, const Path& caster, Vec2 offset, float blur, float strength) {
  if (strength <= 0) return;
  const Affine m = p.matrix();
  const float sigma = std::max(0.0f, blur * p.pixelScale());
  const Path moved = caster.transformed(Affine::translation(offset.x, offset.y));
  // Room for the blur to spread, 13 pixels for a sigma of 4. It also widens the raster area, so a
  // caster just outside the reach can still throw its soft edge into it.
  const int margin = static_cast<int>(std::ceil(sigma * 3)) + 1;
  const PixelRect reach = p.reach();
  const Coverage cov = rasterize(moved.flatten(m, 0.25f), {reach.x0 - margin, reach.y0 - margin,
                                                           reach.x1 + margin, reach.y1 + margin});
  if (cov.rect.empty()) return;
  const int x0 = cov.rect.x0 - margin, y0 = cov.rect.y0 - margin;
  const int w = cov.rect.width() + 2 * margin, h = cov.rect.height() + 2 * margin;
  std::vector<float> grid(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f);
  for (int y = cov.rect.y0; y < cov.rect.y1; ++y)
    for (int x = cov.rect.x0; x < cov.rect.x1; ++x)
      grid[static_cast<size_t>(y - y0) * w + static_cast<size_t>(x - x0)] = cov.at(x, y);
  blurValues(grid, w, h, sigma);
  const Affine inv = m.inverse();
  const Vec2 a = inv.apply({static_cast<float>(x0), static_cast<float>(y0)});
  const Vec2 b = inv.apply({static_cast<float>(x0 + w), static_cast<float>(y0)});
  const Vec2 c = inv.apply({static_cast<float>(x0 + w), static_cast<float>(y0 + h)});
  const Vec2 d = inv.apply({static_cast<float>(x0), static_cast<float>(y0 + h)});
  const tv::Color dark{0.06f, 0.04f, 0.03f, 1};
  p.fill(Path().addPolygon({a, b, c, d}), Paint::function([&](Vec2 q) {
           const Vec2 px = m.apply(q);
           const int x = std::clamp(static_cast<int>(std::floor(px.x)) - x0, 0, w - 1);
           const int y = std::clamp(static_cast<int>(std::floor(px.y)) - y0, 0, h - 1);
           // The cap matters for a strength above 1: coverage of 0.6 at strength 2 would otherwise
           // give an alpha of 1.2.
           return withAlpha(dark, std::min(1.0f, grid[static_cast<size_t>(y) * w + x] * strength));
         }),
         1, Blend::atop);
}

}  // namespace tarvik::art
