// When a window's loop runs its next frame. While something changes, moves or is touched, frames
// follow each other once a display refresh, never faster; a little after the last change the
// loop rests, waking for an event, for the world's next timed routine, or to look in on
// services that finish in the background, so an idle window costs nothing.
#pragma once

#include <limits>

namespace tv {

class FramePacer {
 public:
  // Frames keep coming this long after the last change or input.
  static constexpr double kLinger = 0.5;
  // A resting window still runs a frame this often.
  static constexpr double kLookIn = 0.1;

  explicit FramePacer(double refreshSeconds)
      : period_(refreshSeconds > 0 ? refreshSeconds : 1.0 / 60) {}

  // A frame began at now; it was active when it drew something or had input; the world has
  // nothing of its own due for worldIdle seconds.
  void frameRan(double now, bool active, double worldIdle);
  // Seconds to wait from now before the next frame; an event waiting makes it the least the
  // refresh allows.
  double waitBefore(double now, bool eventWaiting) const;
  double period() const { return period_; }

 private:
  static constexpr double kNever = -std::numeric_limits<double>::infinity();
  double period_;
  double last_ = kNever;
  double activeUntil_ = kNever;
  double worldDue_ = std::numeric_limits<double>::infinity();
};

}  // namespace tv
