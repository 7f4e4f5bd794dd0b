/*
 * Converts between screen pixels and world units for an unrotated view, and picks the cameras that
 * draw. Both conversions go through pixelRect and a -1..1 range on each axis centred on the
 * transform's position, so they undo each other while the rectangle and the orthographic size are
 * positive. Nothing is cached: each conversion reads the screen size and the transform again.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

namespace {

// A zero-sized viewport still converts without dividing by zero.
float nonZero(float v) {
  return v > 0.0f ? v : 1.0f;
}

}  // namespace

Rect Camera::pixelRect() const {
  const float sw = static_cast<float>(world().screenWidth());
  const float sh = static_cast<float>(world().screenHeight());
  // The viewport is clipped to the screen, as fractions.
  const float x0 = std::clamp(viewport_.x, 0.0f, 1.0f);
  const float y0 = std::clamp(viewport_.y, 0.0f, 1.0f);
  // The far edges are clamped on their own, so a viewport hanging off the screen loses its hidden
  // part: x -0.25 with width 0.5 on an 800 pixel wide screen covers 0 to 0.25, which is 200
  // pixels.
  const float x1 = std::clamp(viewport_.x + viewport_.width, 0.0f, 1.0f);
  const float y1 = std::clamp(viewport_.y + viewport_.height, 0.0f, 1.0f);
  return {x0 * sw, y0 * sh, std::max(0.0f, x1 - x0) * sw, std::max(0.0f, y1 - y0) * sh};
}

int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
  const Rect r = pixelRect();
  const Vec3 c = transform().position();
  // The orthographic size is half the view's height. With size 5 and an 800 by 400 rectangle at
  // the origin, halfW is 10, and pixel x 600 gives nx 0.5, 5 units right of the centre.
  const float halfH = orthographicSize_;
  const float halfW = orthographicSize_ * aspect();
  const float nx = (screen.x - r.x) / nonZero(r.width) * 2.0f - 1.0f;
  const float ny = (screen.y - r.y) / nonZero(r.height) * 2.0f - 1.0f;
  return {c.x + nx * halfW, c.y + ny * halfH, c.z + screen.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  const Rect r = pixelRect();
  const Vec3 c = transform().position();
  // The half sizes are divisors here, so one that is zero or negative counts as 1.
  const float halfH = nonZero(orthographicSize_);
  const float halfW = nonZero(orthographicSize_ * aspect());
  const float nx = (p.x - c.x) / halfW;
  const float ny = (p.y - c.y) / halfH;
  return {r.x + (nx + 1.0f) * 0.5f * r.width, r.y + (ny + 1.0f) * 0.5f * r.height, p.z - c.z};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
  return {screenToWorldPoint(Vec3{screen, 0.0f}), Vec3{0, 0, 1}};
}

Rect Camera::screenRect(const Bounds& b) const {
  const Vec3 lo = worldToScreenPoint(b.min());
  const Vec3 hi = worldToScreenPoint(b.max());
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

std::vector<Camera*> Camera::allCameras(const World& world) {
  std::vector<Camera*> cams;
  for (Camera* c : world.shown().cameras)
    if (c->enabled() && !c->destroyed()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(),
                   [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  return cams;
}

Camera* Camera::drawing(const World& world, int layer) {
  const std::vector<Camera*> cams = allCameras(world);
  // The last camera in drawing order ends up on top, so the search runs from the back.
  for (auto it = cams.rbegin(); it != cams.rend(); ++it)
    if ((*it)->seesLayer(layer)) return *it;
  return nullptr;
}

}  // namespace tv
