/*
 * Cuts a textured parallelogram into a grid of whole-texel tiles and keeps those near the clip. It
 * measures the quad's edges in texels and pixels, picks how many texels fit a tile, maps the clip
 * into the quad's own coordinates to find the range of tiles, then builds and tests them one by
 * one.
 */
#include "platform/render/texel_tiles.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace tv {

namespace {

double cross(double ax, double ay, double bx, double by) {
  return ax * by - ay * bx;
}

// Texels along one edge of the quad, when the texture runs along that edge only.
bool texelsAlong(const ScreenVertex& from, const ScreenVertex& to, int w, int h, double& texels) {
  // An edge may run along u or v, so a quarter turn of the picture passes, while an edge that
  // changes both by more than the slack is refused.
  const double du = std::abs(static_cast<double>(to.uv.x) - from.uv.x) * w;
  const double dv = std::abs(static_cast<double>(to.uv.y) - from.uv.y) * h;
  constexpr double kSlack = 1e-3;
  if (du > kSlack && dv > kSlack) return false;  // the texture runs askew
  texels = std::max(du, dv);
  return true;
}

}  // namespace

bool texelTiles(const ScreenQuad& q, int texWidth, int texHeight, float maxSide,
                const PixelRect& clip, std::vector<ScreenQuad>& out) {
  double ns = 0, nt = 0;  // texels along s (corner 0 to 3) and t (corner 0 to 1)
  if (!texelsAlong(q[0], q[3], texWidth, texHeight, ns) ||
      !texelsAlong(q[0], q[1], texWidth, texHeight, nt))
    return false;
  // Nothing to draw is a success with no tiles, so the caller does not try another way.
  if (!(ns > 0) || !(nt > 0) || clip.empty()) return true;
  const double ax = q[3].position.x - q[0].position.x, ay = q[3].position.y - q[0].position.y;
  const double bx = q[1].position.x - q[0].position.x, by = q[1].position.y - q[0].position.y;
  // Twice the signed area of the triangle on corners 0, 3 and 1; negative for a mirrored quad,
  // which the divisions below allow for.
  const double det = cross(ax, ay, bx, by);
  if (!std::isfinite(det)) return false;
  if (std::abs(det) < 1e-6) return true;  // no area
  const double perTexelS = std::hypot(ax, ay) / ns, perTexelT = std::hypot(bx, by) / nt;
  if (perTexelS > maxSide || perTexelT > maxSide) return false;
  // Whole texels a tile, as many as fit in maxSide pixels.
  const double ts = std::min(ns, std::max(1.0, std::floor(maxSide / perTexelS)));
  // With 100 texels of 3 pixels each and maxSide 256, a tile takes floor(85.3) = 85 texels, so
  // there are two tiles, of 85 and 15.
  const double tt = std::min(nt, std::max(1.0, std::floor(maxSide / perTexelT)));
  // The small subtraction keeps rounding noise in an exact division from adding an empty tile.
  const int tilesS = static_cast<int>(std::ceil(ns / ts - 1e-9));
  const int tilesT = static_cast<int>(std::ceil(nt / tt - 1e-9));

  // The tiles that can reach the clip: its corners in the quad's own coordinates.
  double s0 = 1e300, s1 = -1e300, t0 = 1e300, t1 = -1e300;
  for (const auto& [cx, cy] : {std::pair{clip.x0, clip.y0}, std::pair{clip.x1, clip.y0},
                               std::pair{clip.x0, clip.y1}, std::pair{clip.x1, clip.y1}}) {
    const double dx = cx - q[0].position.x, dy = cy - q[0].position.y;
    // Solves d = s * a + t * b by Cramer's rule; s and t run from 0 to 1 inside the quad.
    const double s = cross(dx, dy, bx, by) / det, t = cross(ax, ay, dx, dy) / det;
    s0 = std::min(s0, s);
    s1 = std::max(s1, s);
    t0 = std::min(t0, t);
    t1 = std::max(t1, t);
  }
  auto range = [](double lo, double hi, double texels, double perTile, int tiles, int& from,
                  int& to) {
    // One spare tile on each side absorbs rounding. Clamping happens before the conversion, as a
    // far-off clip could give a value too big for an int.
    from = static_cast<int>(std::clamp(std::floor(lo * texels / perTile) - 1.0, 0.0, 1.0 * tiles));
    to = static_cast<int>(std::clamp(std::ceil(hi * texels / perTile) + 1.0, 0.0, 1.0 * tiles));
  };
  int i0 = 0, i1 = 0, j0 = 0, j1 = 0;
  range(s0, s1, ns, ts, tilesS, i0, i1);
  range(t0, t1, nt, tt, tilesT, j0, j1);

  // Corners from the tile numbers alone, so that neighbours compute the same values.
  auto corner = [&](int i, int j) {
    // The limit of 1 ends the last, shorter tile on the quad's edge: tile number 2 above would be
    // at 170 / 100.
    const double s = std::min(1.0, i * ts / ns), t = std::min(1.0, j * tt / nt);
    auto mix = [s, t](float p0, float p1, float p2, float p3) {
      const double bottom = p0 + (static_cast<double>(p3) - p0) * s;
      const double top = p1 + (static_cast<double>(p2) - p1) * s;
      return static_cast<float>(bottom + (top - bottom) * t);
    };
    return ScreenVertex{{mix(q[0].position.x, q[1].position.x, q[2].position.x, q[3].position.x),
                         mix(q[0].position.y, q[1].position.y, q[2].position.y, q[3].position.y)},
                        {mix(q[0].uv.x, q[1].uv.x, q[2].uv.x, q[3].uv.x),
                         mix(q[0].uv.y, q[1].uv.y, q[2].uv.y, q[3].uv.y)}};
  };
  const float cx0 = static_cast<float>(clip.x0), cx1 = static_cast<float>(clip.x1);
  const float cy0 = static_cast<float>(clip.y0), cy1 = static_cast<float>(clip.y1);
  for (int j = j0; j < j1; ++j) {
    for (int i = i0; i < i1; ++i) {
      const ScreenQuad tile{corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j)};
      float x0 = tile[0].position.x, x1 = x0, y0 = tile[0].position.y, y1 = y0;
      for (const ScreenVertex& v : tile) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
      }
      // The range above covers the clip's bounds in the quad's coordinates, which for a turned
      // quad takes in tiles that miss the clip. Touching its edge does not count as reaching in.
      if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) continue;
      out.push_back(tile);
    }
  }
  return true;
}

}  // namespace tv
