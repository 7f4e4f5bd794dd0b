/*
 * Frames a set of colliders by collecting the edges of their bounds, taking the extremes, and then
 * moving and sizing the camera. awake() has to find the camera first; without one FitObject logs
 * an error and leaves bound alone.
 */
#include "input/camera_fit_object.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

void CameraFitObject::awake() {
  cam = getComponent<tv::Camera>();
}

void CameraFitObject::FitObject(const std::vector<tv::Collider2D*>& boxs, tv::Bounds& bound) {
  if (!cam) {
    tv::logError("CameraFitObject on '" + gameObject().name() + "' has no camera to fit");
    return;
  }
  std::vector<float> xs, ys;
  for (const tv::Collider2D* box : boxs) {
    if (!box) continue;
    const tv::Bounds b = box->bounds();
    const tv::Vec3 size = b.size();
    xs.push_back(b.center.x - size.x / 2.0f);
    xs.push_back(b.center.x + size.x / 2.0f);
    ys.push_back(b.center.y - size.y / 2.0f);
    ys.push_back(b.center.y + size.y / 2.0f);
  }
  // A list of nothing but null pointers ends here too, before the extremes are dereferenced.
  if (xs.empty()) return;
  const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
  const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());

  tv::Transform& t = cam->transform();
  const tv::Vec3 centre((*minX + *maxX) / 2.0f, (*minY + *maxY) / 2.0f, t.position().z);
  t.setPosition(centre);

  const float hw = (*maxX - *minX) / 2.0f;
  const float hh = (*maxY - *minY) / 2.0f;
  // The union fits the camera's own view, which is the whole screen unless the scene gave
  // the camera a part of it.
  const tv::Rect view = cam->pixelRect();
  const float w = view.width > 0 ? view.width : static_cast<float>(world().screenWidth());
  const float h = view.height > 0 ? view.height : static_cast<float>(world().screenHeight());
  // The orthographic size is half the visible height. Showing hw to each side takes hw * h / w,
  // and the larger demand wins: hw = 4 and hh = 3 in a 1080 x 1920 view give max(7.11, 3) = 7.11.
  cam->setOrthographicSize(std::max((hw * h) / w, hh));

  bound.center = t.position();
  bound.extents = {hw, hh, 0.0f};
}

}  // namespace tarvik
