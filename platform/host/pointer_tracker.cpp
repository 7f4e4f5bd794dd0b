/*
 * Queues mouse and finger events as steps in arrival order, and nextFrame replays them into
 * frames. The event side (fingers_, primary_, mouseHeld_) changes at once, while pos_, held_ and
 * touches_ change only when a frame takes a step, so the two sides differ while steps wait.
 */
#include "platform/host/pointer_tracker.h"

#include <algorithm>

namespace tv {

void PointerTracker::mouseDown(Vec2 p) {
  if (mouseHeld_ || primary_) return;
  mouseHeld_ = true;
  push(Change::down, p);
}

void PointerTracker::mouseMove(Vec2 p) {
  if (!primary_) push(Change::move, p);
}

void PointerTracker::mouseUp(Vec2 p) {
  if (!mouseHeld_) return;
  mouseHeld_ = false;
  push(Change::up, p);
}

void PointerTracker::fingerDown(int64_t finger, Vec2 p) {
  if (std::find(fingers_.begin(), fingers_.end(), finger) != fingers_.end()) return;
  fingers_.push_back(finger);
  // A finger that lands while the pointer is held changes only the touch count, and it does not
  // become primary when the first one lifts.
  if (!primary_ && !mouseHeld_) {
    primary_ = finger;
    push(Change::down, p);
  } else {
    push(Change::touches, pos_);
  }
}

void PointerTracker::fingerMove(int64_t finger, Vec2 p) {
  if (primary_ == finger) push(Change::move, p);
}

void PointerTracker::fingerUp(int64_t finger, Vec2 p) {
  auto it = std::find(fingers_.begin(), fingers_.end(), finger);
  if (it == fingers_.end()) return;
  fingers_.erase(it);
  if (primary_ == finger) {
    primary_.reset();
    push(Change::up, p);
  } else {
    push(Change::touches, pos_);
  }
}

void PointerTracker::wheel(Vec2 delta, Vec2 at, bool ctrl) {
  // A turn with Ctrl and one without are different gestures: the frame keeps the latest kind.
  if (ctrl != wheelCtrl_) wheel_ = {};
  wheel_ = wheel_ + delta;
  wheelAt_ = at;
  wheelCtrl_ = ctrl;
}

void PointerTracker::cancelAll() {
  fingers_.clear();
  // Read before primary_ and mouseHeld_ are cleared, since it decides whether an up is owed.
  const bool wasDown = mouseHeld_ || primary_;
  primary_.reset();
  mouseHeld_ = false;
  if (wasDown)
    push(Change::up, queue_.empty() ? pos_ : queue_.back().pos);
  else
    push(Change::touches, pos_);
}

InputState PointerTracker::nextFrame() {
  InputState in;
  bool transitioned = false;
  while (!queue_.empty()) {
    const Step s = queue_.front();
    const bool isTransition = s.change == Change::down || s.change == Change::up;
    // A second press or release stays queued: down, move, up gives one frame with the press and
    // the move, then one with the release.
    if (isTransition && transitioned) break;
    queue_.pop_front();
    // A touches step carries the pos_ of its queuing time, which may be older than moves queued
    // before it.
    if (s.change != Change::touches) pos_ = s.pos;
    touches_ = s.touches;
    if (s.change == Change::down) {
      held_ = true;
      in.pointerDown = true;
      transitioned = true;
    } else if (s.change == Change::up) {
      held_ = false;
      in.pointerUp = true;
      transitioned = true;
    }
  }
  in.pointer = pos_;
  in.pointerHeld = held_;
  in.touchCount = touches_;
  if (!keys_.empty()) {
    in.key = keys_.front();
    keys_.pop_front();
    in.backDown = in.key->key == Key::escape;
  }
  in.wheel = wheel_;
  in.wheelAt = wheelAt_;
  in.wheelCtrl = wheelCtrl_;
  wheel_ = {};
  return in;
}

}  // namespace tv
