/*
 * Turns a pointer position on a bar into a stepped value, and that value into the place of a
 * handle. While the camera and both boxes are set, update runs Scroll each frame; during a hold it
 * passes the pointer through GetValueFromPosition to SetValue. The handle is placed from the
 * snapped value and not from the pointer, so it moves in steps.
 */
#include "input/slider.h"

#include <algorithm>

#include "input/object_debug.h"
#include "platform/core/float_util.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

void Slider::start() {
  SetValue(0.0f);
  if (handleBox) startPosition = handleBox->transform().localPosition();
}

void Slider::update() {
  if (!cameraView || !hasBoxes()) {
    if (!warnedUnconfigured_)
      tv::logError("Slider on '" + gameObject().name() +
                   "' lacks its camera, handle or bar; it does not follow the pointer");
    warnedUnconfigured_ = true;
    return;
  }
  Scroll();
}

// The limits are for the handle's centre: a bar at 0 with half-width 3 and a handle with
// half-width 0.5 give -2.5 here and 2.5 in maxX.
float Slider::minX() const {
  return backgroundBox->transform().localPosition().x - backgroundBox->bounds().extents.x +
         handleBox->bounds().extents.x;
}

float Slider::maxX() const {
  return backgroundBox->transform().localPosition().x + backgroundBox->bounds().extents.x -
         handleBox->bounds().extents.x;
}

float Slider::minY() const {
  return backgroundBox->transform().localPosition().y - backgroundBox->bounds().extents.y +
         handleBox->bounds().extents.y;
}

float Slider::maxY() const {
  return backgroundBox->transform().localPosition().y + backgroundBox->bounds().extents.y -
         handleBox->bounds().extents.y;
}

void Slider::SetValue(float v) {
  v = std::min(v, maxValue);
  // With a step of 0.1, 0.26 is 2.6 steps, rounds to 3 and becomes 0.3.
  value = step * tv::roundHalfEven(v / step);
  if (onChange) onChange(value);
  if (!hasBoxes()) return;
  // Weighted mean of the two ends: travel from -2.5 to 2.5, maxValue 1 and value 0.3 give -1.75 +
  // 0.75 = -1.
  tv::Vec3 p((minX() * (maxValue - value) + maxX() * value) / maxValue,
             (minY() * (maxValue - value) + maxY() * value) / maxValue, 0.0f);
  if (directionSlider == DirectionSlider::horizontal)
    p.y = startPosition.y;
  else
    p.x = startPosition.x;
  handleBox->transform().setLocalPosition(p);
}

void Slider::Step(int steps) {
  // Clamped here because SetValue bounds only the upper end.
  SetValue(tv::clamp(value + static_cast<float>(steps) * step, 0.0f, maxValue));
}

float Slider::GetValueFromPosition(tv::Vec3 position) const {
  if (directionSlider == DirectionSlider::horizontal)
    return maxValue * (position.x - minX()) / (maxX() - minX());
  return maxValue * (position.y - minY()) / (maxY() - minY());
}

tv::Vec3 Slider::GetPositionHandle(tv::Vec3 position) const {
  if (directionSlider == DirectionSlider::horizontal)
    position.y = startPosition.y;
  else
    position.x = startPosition.x;
  return position;
}

void Slider::Scroll() {
  const tv::InputState& in = world().input();
  const tv::Vec3 p = cameraView->screenToWorldPoint(tv::Vec3(in.pointer, 0.0f));

  if (in.pointerDown) {
    tv::BoxCollider2D* h =
        ObjectDebug::GetTypeOnPosition2D<tv::BoxCollider2D>(world(), p, ObjectDebug::Side::below);
    if (h && h == handleBox) {
      holdHandle = true;
      offset = p - handleBox->transform().localPosition();
    } else if (h && h == backgroundBox) {
      // The bar's press centres the handle under the finger.
      holdHandle = true;
      // Subtracting this object's position leaves the pointer in local space, which is where the
      // handle's centre goes.
      offset = transform().position();
    }
  }

  if (holdHandle) {
    const tv::Vec3 q = p - offset;
    const tv::Vec3 onAxis = directionSlider == DirectionSlider::horizontal
                                ? tv::Vec3(q.x, startPosition.y, q.z)
                                : tv::Vec3(startPosition.x, q.y, q.z);
    SetValue(tv::clamp(GetValueFromPosition(onAxis), 0.0f, maxValue));
  }

  // Cleared last, so the frame of the release still applies its pointer position.
  if (in.pointerUp) holdHandle = false;
}

}  // namespace tarvik
