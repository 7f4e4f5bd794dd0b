#include "platform/render/frame_cache.h"

#include <algorithm>

namespace tv {

std::vector<FrameCache::Run> FrameCache::runsOf(const DrawList& list) {
  std::vector<Run> runs;
  std::map<int64_t, int> seen;
  for (size_t i = 0; i < list.size(); ++i) {
    const int64_t owner = list[i].owner;
    if (!runs.empty() && runs.back().key.first == owner && runs.back().end == i) {
      runs.back().end = i + 1;
      continue;
    }
    runs.push_back({{owner, seen[owner]++}, i, i + 1});
  }
  return runs;
}

bool FrameCache::sameRange(const DrawList& a, size_t ai, const DrawList& b, size_t bi,
                           size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!a.sameAs(ai + i, b, bi + i)) return false;
  return true;
}

FrameCache::Plan FrameCache::plan(const DrawList& frame) {
  const size_t n = frame.size();
  const std::vector<Run> runs = runsOf(frame);
  std::map<Key, const Run*> before;
  for (const Run& r : previousRuns_) before.emplace(r.key, &r);
  std::map<Key, int> stillFor;
  Plan p;
  p.liveBegin = p.liveEnd = n;
  bool moving = false;
  for (const Run& r : runs) {
    int still = 0;
    if (auto it = before.find(r.key); it != before.end()) {
      const Run& old = *it->second;
      if (old.end - old.begin == r.end - r.begin &&
          sameRange(previous_, old.begin, frame, r.begin, r.end - r.begin))
        still = stillFor_[r.key] + 1;
    }
    stillFor[r.key] = still;
    if (still >= kStillFrames) continue;
    if (!moving) p.liveBegin = r.begin;
    p.liveEnd = r.end;
    moving = true;
  }
  if (!moving) p.liveBegin = p.liveEnd = n;
  // A clear that lets what is under it show through cannot be laid over the screen later.
  for (size_t i = p.liveEnd; moving && i < n; ++i)
    if (frame[i].kind == DrawKind::clear && frame[i].colour.a < 255) p.liveEnd = i + 1;

  // The under layer keeps what it holds when that is the start of what it should hold.
  const size_t held = under_.size();
  if (underValid_ && held <= p.liveBegin && sameRange(under_, 0, frame, 0, held)) {
    p.underFrom = held;
    p.drawUnder = held < p.liveBegin;
    for (size_t i = held; i < p.liveBegin; ++i) under_.append(frame, i);
  } else {
    p.underFrom = 0;
    p.drawUnder = p.liveBegin > 0;
    under_.clear();
    for (size_t i = 0; i < p.liveBegin; ++i) under_.append(frame, i);
  }
  underValid_ = true;

  if (p.liveEnd < n && !(overValid_ && over_.size() == n - p.liveEnd &&
                         sameRange(over_, 0, frame, p.liveEnd, n - p.liveEnd))) {
    p.drawOver = true;
    over_.clear();
    for (size_t i = p.liveEnd; i < n; ++i) over_.append(frame, i);
    overValid_ = true;
  }

  previous_ = frame;
  previousRuns_ = runs;
  stillFor_ = std::move(stillFor);
  return p;
}

void FrameCache::forget() {
  under_.clear();
  over_.clear();
  underValid_ = overValid_ = false;
}

}  // namespace tv
