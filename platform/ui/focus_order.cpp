/*
 * Works out how keyboard focus travels over a set of rectangles, answering with indices into the
 * caller's list. readingOrder() sorts them into rows from the top, y growing upwards, and left to
 * right within a row; its second form does this for whole blocks first and then inside each.
 * tabStep() walks such an order and wraps round, while nearestToward() needs no order and scores
 * by distance in a direction.
 */
#include "platform/ui/focus_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tv {

namespace {

Vec2 centre(const Rect& r) {
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

std::vector<size_t> readingOrder(const std::vector<Rect>& rects) {
  std::vector<size_t> byTop(rects.size());
  std::iota(byTop.begin(), byTop.end(), size_t{0});
  // Higher first; ties keep the order given.
  std::stable_sort(byTop.begin(), byTop.end(),
                   [&](size_t a, size_t b) { return rects[a].yMax() > rects[b].yMax(); });
  std::vector<size_t> out;
  out.reserve(rects.size());
  size_t rowStart = 0;
  while (rowStart < byTop.size()) {
    const Rect& head = rects[byTop[rowStart]];
    size_t rowEnd = rowStart + 1;
    while (rowEnd < byTop.size()) {
      const float y = centre(rects[byTop[rowEnd]]).y;
      // A box belongs to the row when its centre lies within the head's height, edges included.
      // With a head from 100 to 140, a centre at 120 joins and one at 90 begins the next row.
      if (y < head.y || y > head.yMax()) break;
      ++rowEnd;
    }
    std::vector<size_t> row(byTop.begin() + static_cast<std::ptrdiff_t>(rowStart),
                            byTop.begin() + static_cast<std::ptrdiff_t>(rowEnd));
    std::stable_sort(row.begin(), row.end(),
                     [&](size_t a, size_t b) { return rects[a].x < rects[b].x; });
    out.insert(out.end(), row.begin(), row.end());
    rowStart = rowEnd;
  }
  return out;
}

std::vector<size_t> readingOrder(const std::vector<Rect>& rects,
                                 const std::vector<std::optional<size_t>>& block) {
  // Each unit is a control of no block, or a whole block; members lists each one's controls.
  std::vector<Rect> units;
  std::vector<std::vector<size_t>> members;
  std::vector<std::pair<size_t, size_t>> blockUnit;  // block, its unit
  for (size_t i = 0; i < rects.size(); ++i) {
    // A block list shorter than rects leaves the remaining controls without a block.
    const std::optional<size_t> b = i < block.size() ? block[i] : std::nullopt;
    const auto known =
        b ? std::find_if(blockUnit.begin(), blockUnit.end(),
                         [&](const std::pair<size_t, size_t>& bu) { return bu.first == *b; })
          : blockUnit.end();
    if (known == blockUnit.end()) {
      if (b) blockUnit.emplace_back(*b, units.size());
      units.push_back(rects[i]);
      members.push_back({i});
      continue;
    }
    Rect& u = units[known->second];
    // The unit grows to enclose the new control: x 0 to 10 joined with x 20 to 25 gives x 0 and
    // width 25.
    const float x = std::min(u.x, rects[i].x), y = std::min(u.y, rects[i].y);
    u = {x, y, std::max(u.xMax(), rects[i].xMax()) - x, std::max(u.yMax(), rects[i].yMax()) - y};
    members[known->second].push_back(i);
  }
  std::vector<size_t> out;
  out.reserve(rects.size());
  for (const size_t u : readingOrder(units)) {
    std::vector<Rect> inside;
    for (const size_t i : members[u]) inside.push_back(rects[i]);
    // k is a position in inside, so members[u] turns it back into an index into rects.
    for (const size_t k : readingOrder(inside)) out.push_back(members[u][k]);
  }
  return out;
}

std::optional<size_t> nearestToward(const std::vector<Rect>& rects, size_t from, Vec2 dir) {
  if (from >= rects.size()) return std::nullopt;
  const Vec2 here = centre(rects[from]);
  std::optional<size_t> best;
  float bestScore = 0;
  for (size_t i = 0; i < rects.size(); ++i) {
    if (i == from) continue;
    const Vec2 d = centre(rects[i]) - here;
    // These are the dot and cross products with dir, so dir needs length 1 for them to be
    // distances. Heading (1, 0), an offset of (100, 20) scores 100 + 2 x 20 = 140 and loses to
    // (120, 0) with 120.
    const float along = d.x * dir.x + d.y * dir.y;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    // Half a pixel ahead is no step that way (controls side by side share their centre line),
    // nor is a control further off to the side than ahead: past a row's end the arrow stops
    // rather than climbing to the row above.
    if (!(along > 0.5f) || across > along) continue;
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best;
}

std::optional<size_t> tabStep(const std::vector<size_t>& order, std::optional<size_t> current,
                              bool backwards) {
  if (order.empty()) return std::nullopt;
  // A current control that is not in order counts as none, so the step begins at an end.
  const auto at = current ? std::find(order.begin(), order.end(), *current) : order.end();
  if (at == order.end()) return backwards ? order.back() : order.front();
  const size_t place = static_cast<size_t>(at - order.begin());
  const size_t n = order.size();
  return order[backwards ? (place + n - 1) % n : (place + 1) % n];
}

}  // namespace tv
