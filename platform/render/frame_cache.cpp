/*
 * Decides how much of a frame must be drawn again, working on command lists alone. Each frame,
 * begin() sets last frame's tail aside, the caller appends commands, and plan() groups them into
 * runs, matches these with last frame's and spans the live range over those still changing. No
 * pixels are touched here, so the caller must carry out every Plan for the layers to match under_
 * and over_.
 */
#include "platform/render/frame_cache.h"

#include <algorithm>

namespace tv {

void FrameCache::findRuns() {
  runs_.resize(keptRuns_);
  seen_.clear();
  // While every run has last frame's owner at its place, each is that owner's same run.
  bool samePlaces = true;
  for (size_t i = keep_; i < list_.size(); ++i) {
    const int64_t owner = list_[i].owner;
    if (runs_.size() > keptRuns_ && runs_.back().key.first == owner && runs_.back().end == i) {
      runs_.back().end = i + 1;
      continue;
    }
    const size_t at = runs_.size() - keptRuns_;
    if (samePlaces && at < asideRuns_.size() && asideRuns_[at].key.first == owner) {
      runs_.push_back({asideRuns_[at].key, i, i + 1});
      continue;
    }
    if (samePlaces) {
      samePlaces = false;
      // The keys copied so far, kept ones included, must be counted before new ones are numbered,
      // or a key could repeat: owners 5, 7, 5 give (5,0), (7,0), (5,1).
      for (const Run& r : runs_) ++seen_[r.key.first];
    }
    runs_.push_back({{owner, seen_[owner]++}, i, i + 1});
  }
}

FrameCache::Previous FrameCache::previousRun(size_t i) {
  const Key& key = runs_[i].key;
  const size_t aside = i - keptRuns_;
  if (aside < asideRuns_.size() && asideRuns_[aside].key == key)
    return {&asideRuns_[aside], &aside_, keep_};
  if (!indexed_) {
    previousIndex_.clear();
    for (size_t j = 0; j < keptRuns_; ++j) previousIndex_.emplace(runs_[j].key, j);
    for (size_t j = 0; j < asideRuns_.size(); ++j)
      previousIndex_.emplace(asideRuns_[j].key, keptRuns_ + j);
    indexed_ = true;
  }
  const auto it = previousIndex_.find(key);
  if (it == previousIndex_.end()) return {};
  if (it->second < keptRuns_) return {&runs_[it->second], &list_, 0};
  // aside_ starts at last frame's command keep_: with keep_ 4, a run that began at 6 is found at
  // 2.
  return {&asideRuns_[it->second - keptRuns_], &aside_, keep_};
}

bool FrameCache::sameRange(const DrawList& a, size_t ai, const DrawList& b, size_t bi,
                           size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!a.sameAs(ai + i, b, bi + i)) return false;
  return true;
}

bool FrameCache::keepable(size_t count) const {
  if (count == 0) return true;
  if (!underValid_ || count > under_.size()) return false;
  // The first run ending at or after count must end exactly there: with ends 2, 5 and 9, 5 passes,
  // while 6 finds 9 and fails.
  const auto it = std::lower_bound(runs_.begin(), runs_.end(), count,
                                   [](const Run& r, size_t at) { return r.end < at; });
  return it != runs_.end() && it->end == count;
}

DrawList& FrameCache::begin(size_t keep) {
  keep_ = std::min(keep, list_.size());
  list_.cutTail(keep_, aside_);
  keptRuns_ =
      static_cast<size_t>(std::lower_bound(runs_.begin(), runs_.end(), keep_,
                                           [](const Run& r, size_t at) { return r.end <= at; }) -
                          runs_.begin());
  asideRuns_.assign(runs_.begin() + static_cast<std::ptrdiff_t>(keptRuns_), runs_.end());
  return list_;
}

FrameCache::Plan FrameCache::plan(const DrawList& frame) {
  DrawList& list = begin(0);
  for (size_t i = 0; i < frame.size(); ++i) list.append(frame, i);
  return plan();
}

FrameCache::Plan FrameCache::plan() {
  const size_t n = list_.size();
  findRuns();
  indexed_ = false;
  Plan p;
  p.liveBegin = p.liveEnd = n;
  bool moving = false;
  // Kept runs are still; the others are told from last frame's.
  for (size_t i = keptRuns_; i < runs_.size(); ++i) {
    Run& r = runs_[i];
    const Previous old = previousRun(i);
    // A new or changed run stays at 0, so one first seen in frame 1 reaches 3 in frame 4 and is
    // drawn live until then.
    if (old.run && old.run->end - old.run->begin == r.end - r.begin &&
        sameRange(*old.list, old.run->begin - old.offset, list_, r.begin, r.end - r.begin))
      r.still = std::min(old.run->still + 1, kStillFrames);
    if (r.still >= kStillFrames) continue;
    if (!moving) p.liveBegin = r.begin;
    // The live range is one stretch, so still runs between two moving ones are drawn live too.
    p.liveEnd = r.end;
    moving = true;
  }
  if (!moving) p.liveBegin = p.liveEnd = n;
  // A clear that lets what is under it show through cannot be laid over the screen later.
  for (size_t i = p.liveEnd; moving && i < n; ++i)
    if (list_[i].kind == DrawKind::clear && list_[i].colour.a < 255) p.liveEnd = i + 1;

  // The under layer keeps what it holds when that is the start of what it should hold. It
  // held the start of last frame, whose kept commands are this frame's.
  const size_t held = under_.size();
  // With 6 held and keep_ 4, only commands 4 and 5 need comparing. A layer holding more than
  // liveBegin cannot be cut back and is drawn anew.
  if (underValid_ && held <= p.liveBegin &&
      (held <= keep_ || sameRange(under_, keep_, list_, keep_, held - keep_))) {
    p.underFrom = held;
    p.drawUnder = held < p.liveBegin;
    for (size_t i = held; i < p.liveBegin; ++i) under_.append(list_, i);
  } else {
    p.underFrom = 0;
    p.drawUnder = p.liveBegin > 0;
    under_.clear();
    for (size_t i = 0; i < p.liveBegin; ++i) under_.append(list_, i);
  }
  underValid_ = true;

  // The over layer is reused only on an exact match, compared in full because it may date from
  // before last frame: a frame with nothing above the live range leaves it untouched.
  if (p.liveEnd < n && !(overValid_ && over_.size() == n - p.liveEnd &&
                         sameRange(over_, 0, list_, p.liveEnd, n - p.liveEnd))) {
    p.drawOver = true;
    over_.clear();
    for (size_t i = p.liveEnd; i < n; ++i) over_.append(list_, i);
    overValid_ = true;
  }
  // The next plan() needs its own begin() first, since asideRuns_ still points into the commands
  // dropped here.
  aside_.clear();
  return p;
}

// The runs and their still counts survive, so the next plan() refills the layers without waiting
// for the runs to settle again.
void FrameCache::forget() {
  under_.clear();
  over_.clear();
  underValid_ = overValid_ = false;
}

}  // namespace tv
