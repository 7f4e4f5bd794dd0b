// The primary pointer pressed, moved and lifted as the host reports it: each change goes
// through the host's PointerTracker, and the frame that follows sees what a window's mouse
// would give it, and a press or a release lasts that one frame. Keys, the wheel and the
// number of touches stay the test's to set.
#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/host/pointer_tracker.h"

namespace tv {
class World;
}

namespace tv::testing_support {

class PointerDriver {
 public:
  // frame runs one frame of world, the world whose input the driver writes.
  PointerDriver(World& world, std::function<void()> frame);

  // Each one frame; positions in screen pixels, origin lower left.
  void down(Vec2 p);
  void move(Vec2 p);
  void up();  // where the pointer is
  void up(Vec2 p);
  // Down in one frame, up in the next.
  void tap(Vec2 p);

 private:
  void step();

  World& world_;
  std::function<void()> frame_;
  PointerTracker tracker_;
  Vec2 at_;
};

// A tap at screen point p in world, one frame down and one up, each run by frame.
void tapAt(World& world, const std::function<void()>& frame, Vec2 p);

}  // namespace tv::testing_support
