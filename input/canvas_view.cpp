/*
 * Derives the camera's zoom and position from the free area, the interface's scale and the last
 * placed photo, then adjusts the box and the frame to match. update() repeats this every frame, so
 * a changed area or unit takes effect without a call.
 */
#include "input/canvas_view.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

void CanvasView::awake() {
  if (!camera) camera = getComponent<tv::Camera>();
}

void CanvasView::update() {
  Fit();
}

// Works in world units: a 1000 x 800 pixel area at unit 100 leaves 9.3 x 7.3 after 0.35 on each
// side, so a 5 x 2 picture gets min(1.86, 3.65) = 1.86. The negated comparisons also turn NaN
// away.
std::optional<float> CanvasView::FitScale(tv::Vec2 size) const {
  if (!(unit > 0) || !(area.width > 0) || !(area.height > 0)) return std::nullopt;
  const float room = 2 * handleRoom;
  const float across = area.width / unit - room, high = area.height / unit - room;
  if (!(across > 0) || !(high > 0) || !(size.x > 0) || !(size.y > 0)) return std::nullopt;
  return std::min(across / size.x, high / size.y);
}

void CanvasView::Placed(const tv::Bounds& photo) {
  photo_ = photo;
  Fit();
}

void CanvasView::Fit() {
  if (!camera || !(unit > 0) || !(area.width > 0) || !(area.height > 0)) return;
  const float sw = static_cast<float>(world().screenWidth());
  const float sh = static_cast<float>(world().screenHeight());
  if (!(sw > 0) || !(sh > 0)) return;
  // The interface's scale, unless the photo needs less to show whole with its handles' room.
  float s = unit;
  if (photo_) {
    const tv::Vec3 size = photo_->size();
    const float room = 2 * handleRoom * unit;
    if (size.x > 0) s = std::min(s, (area.width - room) / size.x);
    if (size.y > 0) s = std::min(s, (area.height - room) / size.y);
    // A screen too small for any room still shows the photo, at a positive size.
    if (!(s > 0))
      s = std::min(
          {unit, area.width / std::max(size.x, 1e-3f), area.height / std::max(size.y, 1e-3f)});
  }
  if (!(s > 0) || !std::isfinite(s)) return;
  // s is screen pixels per world unit, and the size is half the visible height: 1920 / (2 * 100) =
  // 9.6.
  camera->setOrthographicSize(sh / (2 * s));
  // The area's centre shows the world's origin.
  const float cx = area.x + area.width / 2 - sw / 2, cy = area.y + area.height / 2 - sh / 2;
  tv::Transform& t = camera->transform();
  // The camera moves against the offset: an area centred 200 pixels right of the screen's centre
  // at s = 100 puts it at x = -2.
  t.setPosition({-cx / s, -cy / s, t.position().z});

  if (box) {
    tv::Transform& bt = box->transform();
    bt.setPosition({0, 0, bt.position().z});
    const tv::Vec3 scale = bt.lossyScale();
    // The size is in the box's local units, so the object's world scale is divided out.
    box->setSize({area.width / s / (scale.x != 0 ? scale.x : 1.0f),
                  area.height / s / (scale.y != 0 ? scale.y : 1.0f)});
  }
  if (frame) {
    // s never exceeds unit, so grow is at least 1 and cancels the zoom.
    const float grow = unit / s;
    frame->transform().setLocalScale({grow, grow, 1});
  }
}

}  // namespace tarvik
