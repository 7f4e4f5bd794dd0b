#include "input/scroll_view.h"

#include <algorithm>
#include <limits>

#include "platform/core/float_util.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace tarvik {

bool ScrollView::configured() const {
  return cameraView && objectMove && boxBound && boxContent && boxMax;
}

void ScrollView::start() {
  if (objectMove) startPosition = objectMove->transform().localPosition();
}

void ScrollView::update() {
  if (!configured()) {
    if (!warnedUnconfigured_)
      tv::logError("ScrollView on '" + gameObject().name() +
                   "' lacks its camera, moved object or one of its three boxes; scrolling is off");
    warnedUnconfigured_ = true;
    return;
  }
  if (condition && !condition()) return;
  Scroll();
}

void ScrollView::Scroll() {
  const tv::InputState& in = world().input();
  const tv::Vec3 p = cameraView->screenToWorldPoint(tv::Vec3(in.pointer, 0.0f));
  const tv::Vec3 force = p - oldPosition;
  oldPosition = p;

  const bool touchesChanged = in.touchCount > 0 && in.touchCount != touchCount;
  if ((in.pointerDown || touchesChanged) && InBound(p)) {
    hold = true;
    holdScroll = true;
    touchCount = in.touchCount;
    StopMove();
    offset = p - objectMove->transform().localPosition();
  }

  if (in.pointerHeld && hold && holdScroll) SetPositionObjectMove(p - offset);

  if ((in.pointerUp && hold) || (hold && !holdScroll)) {
    hold = false;
    holdScroll = false;
    moveAddControl = startRoutine(MoveAddControl(force));
  }
}

void ScrollView::Wheel(tv::Vec2 notches) {
  if (!configured() || hold) return;
  StopMove();
  // Across, a turn towards the user or to the right shows what lies further right.
  const float along = horizontal ? notches.y - notches.x : -notches.y;
  tv::Vec3 at = objectMove->transform().localPosition();
  if (horizontal) at.x += along * wheelStep;
  if (vertical) at.y += along * wheelStep;
  objectMove->transform().setLocalPosition(GetPositionInBound(GetPosition(at), *boxBound));
}

void ScrollView::Reveal(const tv::Bounds& item) {
  if (!configured()) return;
  const tv::Bounds view = boxBound->bounds();
  // How far the content must move on one axis to bring [lo, hi] inside [viewLo, viewHi]; a
  // piece larger than the view keeps its near edge in view.
  auto shift = [](float lo, float hi, float viewLo, float viewHi) {
    if (hi > viewHi) return std::max(viewHi - hi, viewLo - lo);
    if (lo < viewLo) return viewLo - lo;
    return 0.0f;
  };
  tv::Vec3 at = objectMove->transform().localPosition();
  if (horizontal) at.x += shift(item.min().x, item.max().x, view.min().x, view.max().x);
  if (vertical) at.y += shift(item.min().y, item.max().y, view.min().y, view.max().y);
  StopMove();
  objectMove->transform().setLocalPosition(GetPositionInBound(GetPosition(at), *boxBound));
}

bool ScrollView::InBound(tv::Vec3 position) const {
  if (!boxBound) return false;
  const tv::Bounds b = boxBound->bounds();
  return b.center.x - b.extents.x < position.x && position.x < b.center.x + b.extents.x &&
         b.center.y - b.extents.y < position.y && position.y < b.center.y + b.extents.y;
}

void ScrollView::StopMove() {
  if (moveAddControl) stopRoutine(moveAddControl);
  if (moveToPositionControl) stopRoutine(moveToPositionControl);
}

void ScrollView::SetPositionObjectMove(tv::Vec3 position) {
  if (!configured()) return;
  objectMove->transform().setLocalPosition(GetPositionInBound(GetPosition(position), *boxMax));
}

void ScrollView::MoveAdd(tv::Vec3 force) {
  if (configured()) moveAddControl = startRoutine(MoveAddControl(force));
}

void ScrollView::MoveToPostion(tv::Vec3 position) {
  if (configured()) moveToPositionControl = startRoutine(MoveToPositionControl(position));
}

tv::Vec3 ScrollView::GetPosition(tv::Vec3 position) const {
  if (!horizontal) position.x = startPosition.x;
  if (!vertical) position.y = startPosition.y;
  return position;
}

tv::Vec3 ScrollView::GetPositionInBound(tv::Vec3 position, const tv::BoxCollider2D& box) const {
  if (!boxContent) return position;
  // The bound boxes sit on an object at the moved object's parent origin, so their box
  // offsets are their centres in the content's parent space.
  tv::Bounds b = box.bounds();
  b.center = tv::Vec3(box.offset(), 0.0f);
  const tv::Vec3 c = boxContent->bounds().extents;
  const tv::Vec3 co(boxContent->offset(), 0.0f);
  tv::Vec3 q = position + co;
  if (q.x + c.x < b.center.x + b.extents.x) q.x = b.center.x + b.extents.x - c.x;
  if (q.x - c.x > b.center.x - b.extents.x) q.x = b.center.x - b.extents.x + c.x;
  if (q.y + c.y < b.center.y + b.extents.y) q.y = b.center.y + b.extents.y - c.y;
  if (q.y - c.y > b.center.y - b.extents.y) q.y = b.center.y - b.extents.y + c.y;
  return q - co;
}

tv::Routine ScrollView::MoveAddControl(tv::Vec3 force) {
  float speed = 1.0f;
  bool isForceA = false;
  while (speed > std::numeric_limits<float>::min()) {
    const tv::Vec3 t = objectMove->transform().localPosition() + force * speed;
    const tv::Vec3 hard = GetPositionInBound(t, *boxMax);
    const tv::Vec3 soft = GetPositionInBound(t, *boxBound);
    if (hard != t) speed = 0.0f;
    bool springStarted = false;
    if (!isForceA && t != soft) {
      isForceA = true;
      springStarted = true;
      moveToPositionControl = startRoutine(MoveToPositionControl(soft));
    }
    SetPositionObjectMove(hard);
    // A spring-back started while the content still rested on its target has ended at once;
    // the push has only now carried the content off it, so it has to pull it back after all.
    if (springStarted && !world().routineRunning(moveToPositionControl))
      moveToPositionControl = startRoutine(MoveToPositionControl(soft));
    speed = speed / (1.0f + friction);
    co_await tv::nextFrame();
  }
}

tv::Routine ScrollView::MoveToPositionControl(tv::Vec3 position) {
  if (!horizontal) position.x = startPosition.x;
  if (!vertical) position.y = startPosition.y;
  tv::Transform& moved = objectMove->transform();
  while (moved.localPosition() != position) {
    const tv::Vec3 current = moved.localPosition();
    const float factor = world().deltaTime() * forceA;
    const tv::Vec3 next = tv::lerp(current, position, factor);
    // Away from the origin single precision stalls a little short of the equality distance;
    // once a step cannot move the content any more it lands on the target and is done.
    if (factor > 0.0f && tv::exactlyEqual(next, current)) {
      moved.setLocalPosition(position);
      co_return;
    }
    moved.setLocalPosition(next);
    co_await tv::nextFrame();
  }
}

}  // namespace tarvik
