// Which parts of a frame come from pixels kept from earlier frames. A frame's draw list is
// cut in three: what lies under everything that changes (kept, opaque, in the under layer),
// what changes (drawn every frame), and what lies over it (kept, transparent where nothing
// was drawn, in the over layer). The screen is then the under layer, the changing commands
// drawn on it, and the over layer laid on top: the same picture as drawing the list in order,
// since layers keep their order exactly.
//
// What changes is learnt by comparing each owner's commands (a renderer's, or a camera's
// clear) with the frame before: an owner whose commands were the same for kStillFrames drawn
// frames in a row is still. A layer is drawn again whenever what it would hold differs by any
// bit from what it holds, so a kept layer never shows a stale picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/draw_list.h"

namespace tv {

class FrameCache {
 public:
  static constexpr int kStillFrames = 3;

  struct Plan {
    // Commands [0, liveBegin) come from the under layer, [liveBegin, liveEnd) are drawn on
    // the screen, [liveEnd, size) come from the over layer.
    size_t liveBegin = 0, liveEnd = 0;
    // The under layer gets commands [underFrom, liveBegin) drawn onto it (from 0: drawn anew;
    // later: what it holds already is the start of what it should).
    bool drawUnder = false;
    size_t underFrom = 0;
    // The over layer is cleared and gets [liveEnd, size) drawn into it.
    bool drawOver = false;
  };

  // The plan for frame; afterwards the layers are taken to hold what it says.
  Plan plan(const DrawList& frame);
  // The list to make the next frame in, then planned by plan(). Its first keep commands are
  // last frame's, left in place: the caller knows that they draw what they drew, and keep was
  // keepable() when that frame was planned (the under layer need not hold them any more). The
  // rest of last frame is set aside to tell this frame's changes by.
  DrawList& begin(size_t keep);
  // Whether last frame's first count commands may be kept in place: they end one of its runs
  // and lie in the under layer as it holds them (so they are all still).
  bool keepable(size_t count) const;
  Plan plan();
  // The frame last planned.
  const DrawList& planned() const { return list_; }
  // The layers' pixels are gone (the target was made anew): every layer is drawn again.
  void forget();

 private:
  // Runs of commands of one owner; key: the owner and which of its runs this is.
  using Key = std::pair<int64_t, int>;
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<int64_t>()(k.first) * 31u + static_cast<size_t>(k.second);
    }
  };
  struct Run {
    Key key;
    size_t begin, end;
    int still = 0;  // drawn frames it has stayed the same
  };
  // Last frame's run of the same key as runs_[i], and the list holding its commands, at the
  // same place in it as in last frame.
  struct Previous {
    const Run* run = nullptr;
    const DrawList* list = nullptr;
    size_t offset = 0;  // subtracted from the run's places
  };
  // The runs of list_ from command keep_ on, after the kept ones, into runs_.
  void findRuns();
  // Last frame's run of the same key as runs_[i] (most often at the same place); none when it
  // had none.
  Previous previousRun(size_t i);
  // Whether count commands of a from ai on draw exactly what those of b from bi on do.
  static bool sameRange(const DrawList& a, size_t ai, const DrawList& b, size_t bi, size_t count);

  // The frame: commands [0, keep_) and runs [0, keptRuns_) as last frame had them, the rest
  // made anew; last frame's rest (its commands from keep_ on, its runs from keptRuns_ on) is
  // set aside.
  DrawList list_, aside_;
  std::vector<Run> runs_, asideRuns_;
  size_t keep_ = 0, keptRuns_ = 0;
  // Scratch kept between frames: runs seen per owner (counted only from the first run whose
  // owner is not last frame's at its place), and last frame's runs by key (filled only when
  // the runs are not in the same order as last frame): below keptRuns_ in runs_, else in
  // asideRuns_ from keptRuns_ on.
  std::unordered_map<int64_t, int> seen_;
  std::unordered_map<Key, size_t, KeyHash> previousIndex_;
  bool indexed_ = false;
  DrawList under_, over_;  // what the layers hold
  bool underValid_ = false, overValid_ = false;
};

}  // namespace tv
