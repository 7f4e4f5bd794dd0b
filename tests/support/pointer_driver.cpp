/*
 * Turns down, move and up into one frame each: the tracker takes the change, step copies its
 * pointer state into the world's input, and the frame runs. The last position is remembered, so
 * up() lifts where the pointer was left.
 */
#include "support/pointer_driver.h"

#include <utility>

#include "platform/scene/world.h"

namespace tv::testing_support {

PointerDriver::PointerDriver(World& world, std::function<void()> frame)
    : world_(world), frame_(std::move(frame)) {}

void PointerDriver::down(Vec2 p) {
  at_ = p;
  tracker_.mouseDown(p);
  step();
}

void PointerDriver::move(Vec2 p) {
  at_ = p;
  tracker_.mouseMove(p);
  step();
}

void PointerDriver::up() {
  up(at_);
}

void PointerDriver::up(Vec2 p) {
  at_ = p;
  tracker_.mouseUp(p);
  step();
}

void PointerDriver::tap(Vec2 p) {
  down(p);
  up(p);
}

void PointerDriver::step() {
  const InputState next = tracker_.nextFrame();
  InputState& in = world_.input();
  in.pointer = next.pointer;
  in.pointerDown = next.pointerDown;
  in.pointerHeld = next.pointerHeld;
  in.pointerUp = next.pointerUp;
  frame_();
  // A press or a release lasts the one frame it happened in, as the host reports them.
  InputState& after = world_.input();
  after.pointerDown = after.pointerUp = false;
}

void tapAt(World& world, const std::function<void()>& frame, Vec2 p) {
  // Each call has a driver and tracker of its own, so no pointer state carries over between taps.
  PointerDriver(world, frame).tap(p);
}

}  // namespace tv::testing_support
