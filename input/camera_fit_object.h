// Centres this object's orthographic camera on a set of 2D boxes and sizes it so that all of
// them are visible; reports the box it fitted.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/physics/colliders.h"
#include "platform/scene/component.h"

namespace tv {
class Camera;
}

namespace tarvik {

class CameraFitObject : public tv::Component {
 public:
  tv::Camera* cam = nullptr;  // the camera on this object

  void awake() override;

  // Frames the union of the colliders' world bounds, touching either the sides or the top
  // and bottom of the camera's view (its pixel rectangle), and writes that union (z: the camera's)
  // to bound. An empty list leaves the camera and bound as they are.
  void FitObject(const std::vector<tv::Collider2D*>& boxs, tv::Bounds& bound);
};

}  // namespace tarvik
