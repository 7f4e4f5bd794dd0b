/*
 * Checks how mouse, finger, key and wheel events that arrive between frames become one InputState
 * per frame. Events are fed in first and nextFrame then hands out what that frame sees, so each
 * call to it moves the tracker on by a frame. Down and up show for a single frame, held lasts
 * between them, and what cannot fit into one frame waits for the next.
 */
#include "platform/host/pointer_tracker.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(PointerTracker, AClickWithinOneFrameGoesDownThenUpInTheNext) {
  PointerTracker t;
  t.mouseDown({10, 20});
  t.mouseUp({12, 20});
  const InputState a = t.nextFrame();
  EXPECT_TRUE(a.pointerDown);
  EXPECT_TRUE(a.pointerHeld);
  EXPECT_FALSE(a.pointerUp);
  // Each half of the click keeps its own position: the press is at x 10, the release a frame later
  // at x 12.
  EXPECT_EQ(a.pointer, Vec2(10, 20));
  const InputState b = t.nextFrame();
  EXPECT_FALSE(b.pointerDown);
  EXPECT_FALSE(b.pointerHeld);
  EXPECT_TRUE(b.pointerUp);
  EXPECT_EQ(b.pointer, Vec2(12, 20));
  const InputState c = t.nextFrame();
  EXPECT_FALSE(c.pointerDown || c.pointerUp || c.pointerHeld);
}

TEST(PointerTracker, MovesInOneFrameLeaveTheLastPosition) {
  PointerTracker t;
  t.mouseDown({1, 1});
  // Uses up the frame that shows the press, so that the next one shows only the moves.
  t.nextFrame();
  t.mouseMove({2, 2});
  t.mouseMove({5, 7});
  const InputState in = t.nextFrame();
  EXPECT_TRUE(in.pointerHeld);
  EXPECT_FALSE(in.pointerDown);
  EXPECT_EQ(in.pointer, Vec2(5, 7));
}

TEST(PointerTracker, HoverMovesThePointerWithoutHolding) {
  PointerTracker t;
  t.mouseMove({30, 40});
  const InputState in = t.nextFrame();
  EXPECT_FALSE(in.pointerHeld);
  EXPECT_EQ(in.pointer, Vec2(30, 40));
  // A mouse adds nothing to the touch count.
  EXPECT_EQ(in.touchCount, 0);
}

TEST(PointerTracker, FirstFingerIsPrimaryAndEveryFingerCounts) {
  PointerTracker t;
  t.fingerDown(7, {100, 100});
  InputState in = t.nextFrame();
  EXPECT_TRUE(in.pointerDown);
  EXPECT_EQ(in.touchCount, 1);
  t.fingerDown(8, {300, 300});
  t.fingerMove(8, {310, 310});  // not the primary: the pointer stays
  in = t.nextFrame();
  EXPECT_EQ(in.touchCount, 2);
  EXPECT_EQ(in.pointer, Vec2(100, 100));
  EXPECT_FALSE(in.pointerDown);
  t.fingerUp(7, {105, 100});
  in = t.nextFrame();
  // Lifting finger 7 releases the pointer although finger 8 is still down and counted.
  EXPECT_TRUE(in.pointerUp);
  EXPECT_EQ(in.touchCount, 1);
  // The remaining finger does not become a new press on its own.
  in = t.nextFrame();
  EXPECT_FALSE(in.pointerDown);
  EXPECT_FALSE(in.pointerHeld);
  t.fingerUp(8, {310, 310});
  EXPECT_EQ(t.nextFrame().touchCount, 0);
}

TEST(PointerTracker, MouseIsIgnoredWhileAFingerIsPrimary) {
  PointerTracker t;
  t.fingerDown(1, {50, 50});
  t.mouseDown({0, 0});
  t.mouseMove({9, 9});
  const InputState in = t.nextFrame();
  EXPECT_EQ(in.pointer, Vec2(50, 50));
  t.fingerUp(1, {50, 50});
  EXPECT_TRUE(t.nextFrame().pointerUp);
  // The mouse press made during the touch was dropped, not kept for later, so no new press follows
  // the release.
  EXPECT_FALSE(t.nextFrame().pointerDown);
}

TEST(PointerTracker, BackKeyLastsOneFramePerPress) {
  PointerTracker t;
  t.backPressed();
  // Two presses before the first frame are queued, not merged: two frames report one each and the
  // third reports none.
  t.backPressed();
  EXPECT_TRUE(t.nextFrame().backDown);
  EXPECT_TRUE(t.nextFrame().backDown);
  EXPECT_FALSE(t.nextFrame().backDown);
}

TEST(PointerTracker, KeysComeOneAFrameInOrderAndTheWheelAddsUpTillTheNextFrame) {
  PointerTracker t;
  t.keyDown({letterKey('z'), true, false});
  // Escape is also the back key. It waits behind the z, so backDown comes with it in the second
  // frame.
  t.keyDown({Key::escape});
  t.wheel({0, 1}, {10, 20}, false);
  t.wheel({0, 0.5f}, {12, 20}, false);
  InputState in = t.nextFrame();
  EXPECT_EQ(in.key, (KeyPress{letterKey('z'), true, false}));
  EXPECT_FALSE(in.backDown);
  // Both turns are added, 1 + 0.5, while the place is that of the last one.
  EXPECT_EQ(in.wheel, Vec2(0, 1.5f));
  EXPECT_EQ(in.wheelAt, Vec2(12, 20));
  in = t.nextFrame();
  EXPECT_EQ(in.key, KeyPress{Key::escape});
  EXPECT_TRUE(in.backDown);
  EXPECT_EQ(in.wheel, Vec2(0, 0));
  // Ctrl pressed mid-turn starts a turn of its own.
  t.wheel({0, 1}, {1, 1}, false);
  // The plain turn of 1 is discarded: the frame reports -2 with ctrl, not the sum of -1.
  t.wheel({0, -2}, {1, 1}, true);
  in = t.nextFrame();
  EXPECT_FALSE(in.key.has_value());
  EXPECT_EQ(in.wheel, Vec2(0, -2));
  EXPECT_TRUE(in.wheelCtrl);
}

TEST(PointerTracker, LosingFocusLiftsAHeldPointer) {
  PointerTracker t;
  t.mouseDown({4, 4});
  t.nextFrame();
  t.cancelAll();
  const InputState in = t.nextFrame();
  EXPECT_TRUE(in.pointerUp);
  EXPECT_FALSE(in.pointerHeld);
  // The button's own release afterwards is not a second one.
  t.mouseUp({4, 4});
  EXPECT_FALSE(t.nextFrame().pointerUp);
}

}  // namespace
}  // namespace tv
