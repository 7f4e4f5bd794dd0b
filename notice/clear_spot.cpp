#include "notice/clear_spot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {

namespace {

// Picture areas closer than this (square pixels) count as equal, so that rounding does not
// pull the plate away from its preferred height.
constexpr float kSameCover = 1.0f;

float overlap(float from, float to, float lo, float hi) {
  return std::max(0.0f, std::min(to, hi) - std::max(from, lo));
}

}  // namespace

std::optional<float> clearHeight(const PlateObstacles& in, float centreX, tv::Vec2 size,
                                 float margin, float bottom, float top, float preferred) {
  const float halfW = size.x / 2 + margin, halfH = size.y / 2 + margin;
  const float lowest = bottom + halfH, highest = top - halfH;
  if (!(lowest <= highest) || !std::isfinite(preferred)) return std::nullopt;
  const float left = centreX - halfW, right = centreX + halfW;
  // The centre heights each control rules out: open intervals, so a plate may touch the
  // margin's edge.
  struct Span {
    float from, to;
  };
  std::vector<Span> blocked;
  for (const tv::Rect& r : in.controls)
    if (r.x < right && r.xMax() > left) blocked.push_back({r.y - halfH, r.yMax() + halfH});
  // The nearest height covering the least is the preferred one, the edge of the screen, the
  // edge of a blocked span, or where the plate's edge meets a picture's (the covered area is
  // linear in between).
  std::vector<float> candidates{std::clamp(preferred, lowest, highest), lowest, highest};
  for (const Span& s : blocked) {
    candidates.push_back(s.from);
    candidates.push_back(s.to);
  }
  struct Picture {
    float width, y, yMax;
  };
  std::vector<Picture> pictures;
  for (const tv::Rect& r : in.pictures) {
    const float width = overlap(r.x, r.xMax(), left, right);
    if (width <= 0) continue;
    pictures.push_back({width, r.y, r.yMax()});
    for (const float edge : {r.y, r.yMax()}) {
      candidates.push_back(edge - halfH);
      candidates.push_back(edge + halfH);
    }
  }
  auto free = [&](float y) {
    if (y < lowest || y > highest) return false;
    return std::none_of(blocked.begin(), blocked.end(),
                        [y](const Span& s) { return y > s.from && y < s.to; });
  };
  auto covered = [&](float y) {
    float area = 0;
    for (const Picture& p : pictures) area += p.width * overlap(y - halfH, y + halfH, p.y, p.yMax);
    return area;
  };
  std::optional<float> best;
  float bestCover = std::numeric_limits<float>::infinity();
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const float y : candidates) {
    if (!free(y)) continue;
    const float cover = covered(y), distance = std::abs(y - preferred);
    const bool less = cover < bestCover - kSameCover;
    if (less || (cover <= bestCover + kSameCover && distance < bestDistance)) {
      best = y;
      bestCover = less ? cover : std::min(cover, bestCover);
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace tarvik
