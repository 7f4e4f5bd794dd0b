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

void EraseStamp::makeKernel(int radius) {
  if (radius == kernelRadius_) return;
  const float r = static_cast<float>(radius);
  halfWidth_.assign(static_cast<size_t>(2 * radius + 1), -1);
  rowStart_.assign(static_cast<size_t>(2 * radius + 1), 0);
  weight_.clear();
  for (int dj = -radius; dj <= radius; ++dj) {
    const size_t row = static_cast<size_t>(dj + radius);
    rowStart_[row] = weight_.size();
    // The distance grows with |di|, so the pixels within r form one centred span.
    for (int di = -radius; di <= radius; ++di) {
      // The squared distance is summed in integers, the rest in single precision.
      const float d = std::sqrt(static_cast<float>(di * di + dj * dj));
      if (d > r) continue;
      if (halfWidth_[row] < 0) halfWidth_[row] = -di;
      weight_.push_back(d / r);
    }
  }
  kernelRadius_ = radius;
}

void EraseStamp::stamp(tv::Texture2D& mask, int cx, int cy, int radius) {
  if (radius < 1) return;
  const int w = mask.width(), h = mask.height();
  const int j0 = std::max(cy - radius, 0), j1 = std::min(cy + radius, h - 1);
  if (cx + radius < 0 || cx - radius >= w || j0 > j1) return;
  makeKernel(radius);
  tv::Color32* px = mask.data();
  // Each pixel of a stamp is read and written once, so rows may run outermost (the order of
  // the texture's memory) without changing the result.
  for (int j = j0; j <= j1; ++j) {
    const size_t k = static_cast<size_t>(j - cy + radius);
    const int hw = halfWidth_[k];
    const int i0 = std::max(cx - hw, 0), i1 = std::min(cx + hw, w - 1);
    if (i0 > i1) continue;
    tv::Color32* row = px + static_cast<size_t>(j) * static_cast<size_t>(w);
    const float* weight = weight_.data() + rowStart_[k] + static_cast<size_t>(i0 - (cx - hw));
    for (int i = i0; i <= i1; ++i, ++weight) {
      tv::Color32& c = row[i];
      if (c.a == 255) continue;  // fully hidden already
      const float a = static_cast<float>(c.a) / 255.0f;
      c = {255, 255, 255, tv::toByte(a + 1.0f - *weight)};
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
