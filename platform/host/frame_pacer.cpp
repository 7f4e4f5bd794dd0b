/*
 * Remembers when the last frame ran, how long activity lingers and when the world is next due, and
 * turns these into a wait.
 */
#include "platform/host/frame_pacer.h"

#include <algorithm>

namespace tv {

void FramePacer::frameRan(double now, bool active, double worldIdle) {
  last_ = now;
  if (active || worldIdle <= 0) activeUntil_ = now + kLinger;
  worldDue_ = now + worldIdle;
}

double FramePacer::waitBefore(double now, bool eventWaiting) const {
  const double earliest = last_ + period_;
  double at = earliest;
  if (!eventWaiting && now >= activeUntil_)
    at = std::max(earliest, std::min(worldDue_, last_ + kLookIn));
  // Before the first frame last_ is minus infinity, so the wait is 0.
  return std::max(0.0, at - now);
}

}  // namespace tv
