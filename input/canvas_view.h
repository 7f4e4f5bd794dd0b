// The view of the canvas: keeps the camera on this object centred on the free area of the
// screen (the canvas's origin, where new layers appear, at the area's centre) at the
// interface's scale, and zooms it out just enough when the placed photo would not fit the area
// whole, with room around it for the selection frame's handles. The composition itself never
// moves or scales with the window, so history steps and gestures stay as they were.
#pragma once

#include <optional>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tv {
class BoxCollider2D;
class Camera;
class GameObject;
}  // namespace tv

namespace tarvik {

class CanvasView : public tv::Component {
 public:
  // --- set in the scene
  tv::Camera* camera = nullptr;      // on this object
  tv::BoxCollider2D* box = nullptr;  // the canvas bound box, kept on the free area
  tv::GameObject* frame = nullptr;   // the selection frame, kept the same size on screen
  float handleRoom = 0.35f;          // interface units kept clear around the photo
  // --- set by the layout
  tv::Rect area;      // the free area, screen pixels
  float unit = 0.0f;  // screen pixels per world unit at the interface's scale

  void awake() override;
  void update() override;

  // Places the camera and the box for the current area and photo.
  void Fit();
  // The largest scale at which a picture of size world units (at scale 1) fits the free area
  // whole, with the handles' room, at the interface's scale; none while there is no area.
  std::optional<float> FitScale(tv::Vec2 size) const;
  // A photo was placed with these world bounds: the view keeps it whole from now on.
  void Placed(const tv::Bounds& photo);

 private:
  std::optional<tv::Bounds> photo_;
};

}  // namespace tarvik
