#include "notice/clear_spot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tarvik {

float clearHeight(std::span<const tv::Rect> controls, float centreX, tv::Vec2 size, float margin,
                  float bottom, float top, float preferred) {
  const float halfW = size.x / 2 + margin, halfH = size.y / 2 + margin;
  const float lowest = bottom + halfH, highest = top - halfH;
  if (!(lowest <= highest) || !std::isfinite(preferred)) return preferred;
  // The centre heights each control rules out: open intervals, so a plate may touch the
  // margin's edge.
  struct Span {
    float from, to;
  };
  std::vector<Span> blocked;
  for (const tv::Rect& r : controls)
    if (r.x < centreX + halfW && r.xMax() > centreX - halfW)
      blocked.push_back({r.y - halfH, r.yMax() + halfH});
  auto free = [&](float y) {
    if (y < lowest || y > highest) return false;
    return std::none_of(blocked.begin(), blocked.end(),
                        [y](const Span& s) { return y > s.from && y < s.to; });
  };
  // The nearest free height is the preferred one, the edge of the screen, or the edge of a
  // blocked span.
  std::vector<float> candidates{std::clamp(preferred, lowest, highest)};
  for (const Span& s : blocked) {
    candidates.push_back(s.from);
    candidates.push_back(s.to);
  }
  float best = preferred, bestDistance = std::numeric_limits<float>::infinity();
  for (const float y : candidates)
    if (free(y) && std::abs(y - preferred) < bestDistance) {
      best = y;
      bestDistance = std::abs(y - preferred);
    }
  return best;
}

}  // namespace tarvik
