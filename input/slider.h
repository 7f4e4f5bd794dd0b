// A value slider made of two box colliders: a bar and a handle that slides along it. The
// user drags the handle or presses on the bar to make it jump; the value runs from 0 to
// maxValue in multiples of step, and every assignment is told to the one listener. The
// handle and the bar are children of this unscaled, unrotated object.
#pragma once

#include <functional>

#include "input/direction_slider.h"
#include "platform/core/math.h"
#include "platform/physics/colliders.h"
#include "platform/scene/component.h"

namespace tv {
class Camera;
}

namespace tarvik {

class Slider : public tv::Component {
 public:
  // --- set in the scene
  tv::Camera* cameraView = nullptr;
  tv::BoxCollider2D* handleBox = nullptr;      // its object is what moves
  tv::BoxCollider2D* backgroundBox = nullptr;  // the bar

  bool showGizmos = true;  // debug drawing for development tools; the app draws none
  DirectionSlider directionSlider = DirectionSlider::horizontal;
  std::function<void(float)> onChange;  // told the value on every assignment
  float maxValue = 1.0f;                // must be positive
  float step = 0.1f;                    // must be positive
  float value = 0.0f;
  tv::Vec3 startPosition;  // the handle's rest local position; its cross-axis stays fixed
  bool holdHandle = false;
  tv::Vec3 offset;  // grab offset of the current hold
  // The keyboard's focus is on it with its ring shown (set by the focus).
  bool keyFocused = false;

  void start() override;
  void update() override;

  float Value() const { return value; }
  // Snaps to step (no lower clamp), tells the listener and places the handle.
  void SetValue(float v);
  // Moves the value by steps of step (back for fewer than none), kept within 0 and maxValue,
  // as a drag to there would.
  void Step(int steps);

  // The handle's travel limits in this object's local space.
  float minX() const;
  float maxX() const;
  float minY() const;
  float maxY() const;

  // The unclamped value whose handle position this is.
  float GetValueFromPosition(tv::Vec3 position) const;
  // position with the cross-axis coordinate taken from startPosition.
  tv::Vec3 GetPositionHandle(tv::Vec3 position) const;
  void Scroll();

 private:
  // The handle and the bar are both set; without them nothing can be placed.
  bool hasBoxes() const { return handleBox && backgroundBox; }
  bool warnedUnconfigured_ = false;
};

}  // namespace tarvik
