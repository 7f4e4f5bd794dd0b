// Drags a piece of content with one finger, keeps it inside a hard bound while dragged, lets
// it coast after release with a speed that decays every frame, and springs it back softly
// into its resting bound. Works in world units: the pointer becomes a world point through
// cameraView and the moved object's local position is what moves, so its parent must be
// neither scaled nor rotated.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/physics/colliders.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tv {
class Camera;
}

namespace tarvik {

class ScrollView : public tv::Component {
 public:
  // --- set in the scene
  tv::Camera* cameraView = nullptr;
  tv::GameObject* objectMove = nullptr;
  tv::BoxCollider2D* boxBound = nullptr;    // viewport: where a drag starts, resting bound
  tv::BoxCollider2D* boxContent = nullptr;  // on objectMove: the content's own box
  tv::BoxCollider2D* boxMax = nullptr;      // hard bound, never crossed

  bool horizontal = true;           // false pins x to startPosition's x
  bool vertical = true;             // false pins y to startPosition's y
  float friction = 0.1f;            // coasting speed is divided by (1 + friction) every frame
  float forceA = 0.1f;              // spring-back factor per frame = frame time x forceA
  tv::Vec3 startPosition;           // objectMove's local position before the first frame
  tv::Vec3 offset;                  // pointer minus content position when the drag was grabbed
  tv::Vec3 oldPosition;             // pointer world point of the previous processed frame
  std::function<bool()> condition;  // when set and false, the frame is skipped entirely
  int32_t touchCount = 0;           // touches on the screen when the drag was grabbed
  bool hold = false;                // a drag is in progress
  bool holdScroll = false;          // the drag may move the content
  tv::RoutineHandle moveAddControl;
  tv::RoutineHandle moveToPositionControl;

  void start() override;
  void update() override;

  // One turn of the wheel (notches, y away from the user) over the view: the content moves a
  // step a notch along its axis, further into the list for a turn towards the user, and stays
  // inside its resting bound.
  void Wheel(tv::Vec2 notches);
  float wheelStep = 1.2f;  // world units a notch

  // Moves the content at once so that the world box item (a piece of it) lies inside the
  // viewport along the axes that scroll, or as much of it as the resting bound allows.
  void Reveal(const tv::Bounds& item);

  // Ends the drag in progress on the next processed frame; the content coasts on.
  void Interupt() { holdScroll = false; }
  void Scroll();
  // Strictly inside boxBound on x and y.
  bool InBound(tv::Vec3 position) const;
  void StopMove();
  void SetPositionObjectMove(tv::Vec3 position);
  void MoveAdd(tv::Vec3 force);
  void MoveToPostion(tv::Vec3 position);
  // position with the disabled axes pinned to startPosition.
  tv::Vec3 GetPosition(tv::Vec3 position) const;
  // The content position nearest to position at which the content box covers box.
  tv::Vec3 GetPositionInBound(tv::Vec3 position, const tv::BoxCollider2D& box) const;

  tv::Routine MoveAddControl(tv::Vec3 force);
  tv::Routine MoveToPositionControl(tv::Vec3 position);

 private:
  // Every scene reference is set; without them the view does nothing.
  bool configured() const;
  bool warnedUnconfigured_ = false;
};

}  // namespace tarvik
