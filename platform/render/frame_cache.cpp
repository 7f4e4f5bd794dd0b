#include "platform/render/frame_cache.h"

#include <algorithm>

namespace tv {

void FrameCache::findRuns(const DrawList& list) {
  runs_.clear();
  seen_.clear();
  // While every run has last frame's owner at its place, each is that owner's same run.
  bool samePlaces = true;
  for (size_t i = 0; i < list.size(); ++i) {
    const int64_t owner = list[i].owner;
    if (!runs_.empty() && runs_.back().key.first == owner && runs_.back().end == i) {
      runs_.back().end = i + 1;
      continue;
    }
    const size_t at = runs_.size();
    if (samePlaces && at < previousRuns_.size() && previousRuns_[at].key.first == owner) {
      runs_.push_back({previousRuns_[at].key, i, i + 1});
      continue;
    }
    if (samePlaces) {
      samePlaces = false;
      for (const Run& r : runs_) ++seen_[r.key.first];
    }
    runs_.push_back({{owner, seen_[owner]++}, i, i + 1});
  }
}

const FrameCache::Run* FrameCache::previousRun(size_t i) {
  const Key& key = runs_[i].key;
  if (i < previousRuns_.size() && previousRuns_[i].key == key) return &previousRuns_[i];
  if (!indexed_) {
    previousIndex_.clear();
    for (size_t j = 0; j < previousRuns_.size(); ++j)
      previousIndex_.emplace(previousRuns_[j].key, j);
    indexed_ = true;
  }
  const auto it = previousIndex_.find(key);
  return it == previousIndex_.end() ? nullptr : &previousRuns_[it->second];
}

bool FrameCache::sameRange(const DrawList& a, size_t ai, const DrawList& b, size_t bi,
                           size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!a.sameAs(ai + i, b, bi + i)) return false;
  return true;
}

FrameCache::Plan FrameCache::plan(const DrawList& frame) {
  DrawList copy = frame;
  return planTaking(copy);
}

FrameCache::Plan FrameCache::planTaking(DrawList& frame) {
  const size_t n = frame.size();
  findRuns(frame);
  indexed_ = false;
  Plan p;
  p.liveBegin = p.liveEnd = n;
  bool moving = false;
  for (size_t i = 0; i < runs_.size(); ++i) {
    Run& r = runs_[i];
    if (const Run* old = previousRun(i);
        old && old->end - old->begin == r.end - r.begin &&
        sameRange(previous_, old->begin, frame, r.begin, r.end - r.begin))
      r.still = std::min(old->still + 1, kStillFrames);
    if (r.still >= kStillFrames) continue;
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

  std::swap(previous_, frame);
  std::swap(previousRuns_, runs_);
  return p;
}

void FrameCache::forget() {
  under_.clear();
  over_.clear();
  underValid_ = overValid_ = false;
}

}  // namespace tv
