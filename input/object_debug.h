// Point picking in the 2D scene: the first component of a type on the colliders under a
// world point, on the near or the far side of a depth; and whether a camera sees a point.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/physics/physics.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace tv {
class Camera;
class World;
}  // namespace tv

namespace tarvik {

class ObjectDebug : public tv::Component {
 public:
  enum class Side : int32_t { above = 0, below = 1 };

  // Goes through the colliders containing (position.x, position.y) in the point query's
  // order and returns the first T on a collider's object that lies in front of position
  // (above: z < position.z) or at or behind it (below: z >= position.z).
  template <class T>
  static T* GetTypeOnPosition2D(const tv::World& world, tv::Vec3 position, Side side) {
    for (tv::Collider2D* collider : tv::physics2d::overlapPointAll(world, position.xy())) {
      T* found = collider->gameObject().getComponent<T>();
      if (!found) continue;
      const float z = found->transform().position().z;
      if (side == Side::above ? z < position.z : z >= position.z) return found;
    }
    return nullptr;
  }

  // Whether the point lies strictly inside the orthographic camera's view box, up to its
  // far clip distance in front of it.
  static bool IsLookAtByCamera(const tv::Camera& cameraView, tv::Vec3 position);
  // The first enabled camera, in the engine's order, that sees the point.
  static tv::Camera* FindCameras(const tv::World& world, tv::Vec3 position);
};

}  // namespace tarvik
