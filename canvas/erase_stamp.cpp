#include "canvas/erase_stamp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math.h"

namespace tarvik {

namespace {

// p moved by at most maxStep towards q, landing on q exactly when it is that close.
tv::Vec2 moveTowards(tv::Vec2 p, tv::Vec2 q, float maxStep) {
  const tv::Vec2 to = q - p;
  const float sq = to.sqrMagnitude();
  if (sq == 0.0f || sq <= maxStep * maxStep) return q;
  const float dist = std::sqrt(sq);
  return {p.x + to.x / dist * maxStep, p.y + to.y / dist * maxStep};
}

}  // namespace

const std::vector<float>& EraseStamp::kernel(int radius) {
  if (radius == kernelRadius_) return kernel_;
  const int side = 2 * radius + 1;
  const float r = static_cast<float>(radius);
  kernel_.assign(static_cast<size_t>(side) * static_cast<size_t>(side), -1.0f);
  for (int dj = -radius; dj <= radius; ++dj)
    for (int di = -radius; di <= radius; ++di) {
      // The squared distance is summed in integers, the rest in single precision.
      const float d = std::sqrt(static_cast<float>(di * di + dj * dj));
      if (d > r) continue;
      kernel_[static_cast<size_t>((dj + radius) * side + (di + radius))] = d / r;
    }
  kernelRadius_ = radius;
  return kernel_;
}

void EraseStamp::stamp(tv::Texture2D& mask, int cx, int cy, int radius) {
  if (radius < 1) return;
  const int w = mask.width(), h = mask.height();
  const int i0 = std::max(cx - radius, 0), i1 = std::min(cx + radius, w - 1);
  const int j0 = std::max(cy - radius, 0), j1 = std::min(cy + radius, h - 1);
  if (i0 > i1 || j0 > j1) return;
  const std::vector<float>& k = kernel(radius);
  const int side = 2 * radius + 1;
  tv::Color32* px = mask.data();
  // Each pixel of a stamp is read and written once, so rows may run outermost (the order of
  // the texture's memory) without changing the result.
  for (int j = j0; j <= j1; ++j) {
    tv::Color32* row = px + static_cast<size_t>(j) * static_cast<size_t>(w);
    const float* krow =
        k.data() + static_cast<size_t>((j - cy + radius) * side + (i0 - cx + radius));
    for (int i = i0; i <= i1; ++i) {
      tv::Color32& c = row[i];
      if (c.a == 255) continue;  // fully hidden already
      const float kd = krow[i - i0];
      if (kd < 0.0f) continue;  // outside the disc
      const float a = static_cast<float>(c.a) / 255.0f;
      c = {255, 255, 255, tv::toByte(a + 1.0f - kd)};
    }
  }
}

int EraseStamp::stampSegment(tv::Texture2D& mask, int xOld, int yOld, int x, int y, int radius) {
  if (radius < 1) return 0;
  tv::Vec2 p(static_cast<float>(xOld), static_cast<float>(yOld));
  const tv::Vec2 q(static_cast<float>(x), static_cast<float>(y));
  const float step = static_cast<float>(radius) / 10.0f;
  int stamps = 0;
  while (!(p == q)) {
    stamp(mask, static_cast<int>(p.x), static_cast<int>(p.y), radius);
    ++stamps;
    const tv::Vec2 next = moveTowards(p, q, step);
    // Far from the origin a step can be lost to rounding; the walk then ends at q.
    p = (next.x == p.x && next.y == p.y) ? q : next;
  }
  return stamps;
}

}  // namespace tarvik
