// Turns the window's mouse, finger, key and wheel events into one InputState per frame. The
// left mouse button or the first finger on the screen is the primary pointer. A frame carries
// at most one press or release of it, and at most one key: a click or two keys faster than a
// frame are spread over the next frames, so every component sees each. The wheel's turns add
// up until the next frame.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/scene/input_state.h"

namespace tv {

class PointerTracker {
 public:
  // Positions in screen pixels, origin lower left.
  void mouseDown(Vec2 p);
  void mouseMove(Vec2 p);
  void mouseUp(Vec2 p);
  void fingerDown(int64_t finger, Vec2 p);
  void fingerMove(int64_t finger, Vec2 p);
  void fingerUp(int64_t finger, Vec2 p);
  void keyDown(KeyPress k) { keys_.push_back(k); }
  void backPressed() { keyDown({Key::escape}); }
  void wheel(Vec2 delta, Vec2 at, bool ctrl);
  // Lifts everything (the window lost focus or the app went to the background).
  void cancelAll();

  // The input of the next frame.
  InputState nextFrame();

 private:
  enum class Change { move, down, up, touches };
  struct Step {
    Change change;
    Vec2 pos;
    int touches;
  };
  void push(Change c, Vec2 p) { queue_.push_back({c, p, static_cast<int>(fingers_.size())}); }

  std::deque<Step> queue_;
  std::vector<int64_t> fingers_;    // on the screen now, as the events arrived
  std::optional<int64_t> primary_;  // the finger that is the primary pointer
  bool mouseHeld_ = false;          // as the events arrived
  Vec2 pos_;                        // as the frames have seen it
  bool held_ = false;
  int touches_ = 0;
  std::deque<KeyPress> keys_;
  Vec2 wheel_, wheelAt_;
  bool wheelCtrl_ = false;
};

}  // namespace tv
