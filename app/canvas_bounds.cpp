/*
 * Refits the box each frame between two colliders that another camera shows, moving it in y and
 * leaving its x, z and width alone.
 */
#include "app/canvas_bounds.h"

#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace tarvik {

void CanvasBounds::update() {
  Fit();
}

void CanvasBounds::Fit() {
  if (!box || !canvasCamera || !barCamera || !above || !below) return;
  // Each edge goes through the screen from the bars' world to the canvas's.
  auto toCanvas = [this](float y) {
    const tv::Vec3 screen = barCamera->worldToScreenPoint({0, y, 0});
    return canvasCamera->screenToWorldPoint({screen.x, screen.y, 0}).y;
  };
  const tv::Bounds a = above->bounds(), b = below->bounds();
  const float top = toCanvas(a.center.y - a.extents.y);
  const float bottom = toCanvas(b.center.y + b.extents.y);
  // Written so that crossed edges, equal edges and NaN all leave the box as it was.
  if (!(top > bottom)) return;
  tv::Transform& t = box->transform();
  const tv::Vec3 at = t.position();
  t.setPosition({at.x, (top + bottom) / 2, at.z});
  const tv::Vec3 scale = t.lossyScale();
  // The size is local, so a world span of 6 at scale 2 becomes 3.
  box->setSize({box->size().x, (top - bottom) / (scale.y != 0 ? scale.y : 1.0f)});
}

}  // namespace tarvik
