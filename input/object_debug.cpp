/*
 * Tests a world point against a camera's view box, and searches the cameras with that test. The
 * box is measured along the world's axes from the camera's position, looking towards +z.
 */
#include "input/object_debug.h"

#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace tarvik {

bool ObjectDebug::IsLookAtByCamera(const tv::Camera& cameraView, tv::Vec3 position) {
  const tv::Vec3 c = cameraView.transform().position();
  const float s = cameraView.orthographicSize();
  // Half the visible width: size 5 at 1080 x 1920 pixels gives 2.8125.
  const float w = s * (static_cast<float>(cameraView.pixelWidth()) /
                       static_cast<float>(cameraView.pixelHeight()));
  return c.x - w < position.x && position.x < c.x + w && c.y - s < position.y &&
         position.y < c.y + s && c.z < position.z && position.z < c.z + cameraView.farClipPlane();
}

tv::Camera* ObjectDebug::FindCameras(const tv::World& world, tv::Vec3 position) {
  for (tv::Camera* camera : tv::Camera::allCameras(world))
    if (IsLookAtByCamera(*camera, position)) return camera;
  return nullptr;
}

}  // namespace tarvik
