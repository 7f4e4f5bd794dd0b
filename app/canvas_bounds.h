// Keeps the canvas bound box spanning the screen between the lower edge of the top bar and
// the upper edge of the thumbnail strip, whatever the screen's shape: the bars follow the
// screen's edges, and a library item dragged up out of the strip has to land straight in the
// box.
#pragma once

#include "platform/scene/component.h"

namespace tv {
class BoxCollider2D;
class Camera;
class GameObject;
}  // namespace tv

namespace tarvik {

class CanvasBounds : public tv::Component {
 public:
  // --- set in the scene
  tv::BoxCollider2D* box = nullptr;  // the canvas bound box, seen by canvasCamera
  tv::Camera* canvasCamera = nullptr;
  tv::Camera* barCamera = nullptr;     // the camera that shows both edges
  tv::BoxCollider2D* above = nullptr;  // the box spans from this one's lower edge
  tv::BoxCollider2D* below = nullptr;  // down to this one's upper edge

  void update() override;
  // Places and sizes the box for the current screen.
  void Fit();
};

}  // namespace tarvik
