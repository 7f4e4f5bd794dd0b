// Orthographic camera looking along +z. Screen pixels have their origin at the lower left.
// The camera's world position is the centre of its view; its rotation and scale are not
// used. It draws every renderer up to farClipPlane in front of it; the near side is not
// clipped, so renderers at or behind the camera's own z are drawn too.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tv {

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

class Camera : public Cloneable<Camera> {
 public:
  Camera* asCamera() override { return this; }
  float orthographicSize() const { return orthographicSize_; }
  void setOrthographicSize(float s) { orthographicSize_ = s; }
  // Viewport as fractions of the screen (x, y, width, height); the whole screen by default.
  Rect viewport() const { return viewport_; }
  void setViewport(Rect r) { viewport_ = r; }
  // The viewport in screen pixels, clipped to the screen.
  Rect pixelRect() const;
  // pixelRect's size rounded to whole pixels.
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of the pixel rectangle (1 when it has no height).
  float aspect() const;
  float depth() const { return depth_; }
  void setDepth(float d) { depth_ = d; }
  uint32_t cullingMask() const { return cullingMask_; }
  void setCullingMask(uint32_t m) { cullingMask_ = m; }
  // The colour the viewport is cleared to before drawing; none draws over what is there.
  std::optional<Color> clearColor() const { return clearColor_; }
  void setClearColor(std::optional<Color> c) { clearColor_ = c; }
  float farClipPlane() const { return farClip_; }
  void setFarClipPlane(float f) { farClip_ = f; }

  // Screen (pixels, z = distance from the camera) to world; z 0 gives the camera's own z.
  Vec3 screenToWorldPoint(Vec3 screen) const;
  // World to screen pixels; z is the distance in front of the camera.
  Vec3 worldToScreenPoint(Vec3 world) const;
  // Starts on the camera plane and points +z.
  Ray screenPointToRay(Vec2 screen) const;
  bool seesLayer(int layer) const { return (cullingMask_ >> (layer & 31)) & 1u; }

  // The screen rectangle (pixels, origin lower left) that a world box covers in this view.
  Rect screenRect(const Bounds& world) const;

  // Enabled cameras on active objects, in drawing order (depth, then hierarchy order).
  static std::vector<Camera*> allCameras(const World& world);
  // The camera that draws a layer last, so whose view a person sees it through; none when no
  // camera draws it.
  static Camera* drawing(const World& world, int layer);

 private:
  float orthographicSize_ = 5.0f;
  Rect viewport_{0, 0, 1, 1};
  float depth_ = 0;
  uint32_t cullingMask_ = 0xffffffffu;
  std::optional<Color> clearColor_ = Color{0.1f, 0.1f, 0.1f, 1};
  float farClip_ = 1000.0f;
};

}  // namespace tv
