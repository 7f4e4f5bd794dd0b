// The ring that shows which control the keyboard's focus is on: a band in the theme's accent a
// little way out from the control's edge, its corners following the control's shape, as thick on
// the screen whatever camera draws it.
#pragma once

#include "platform/core/math.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"

namespace tv {

class Camera;

class FocusRing {
 public:
  // The corner radius of a plate's picture, in its own units (pixels / pixels per unit), found
  // where its outline crosses the picture's diagonal: 0 for a square corner, the radius for a
  // disc. Clear pictures and pictures without pixels give 0.
  static float cornerOf(const Sprite& plate);

  // Puts ring (a sprite renderer on an object of its own) around the world box control of a
  // control with corners of radius world units that camera draws, in front of it at world
  // depth z, and on the control's layer.
  void place(SpriteRenderer& ring, const Bounds& control, float radius, float z, int layer,
             const Camera& camera);

 private:
  // The painted ring; painted again only when a control of another size or another screen
  // resolution asks.
  SpritePtr sprite(int w, int h, float radius, float width, float pixelsPerUnit);

  SpritePtr kept_;
  int keptW_ = 0, keptH_ = 0;
  float keptRadius_ = 0, keptWidth_ = 0, keptPpu_ = 0;
};

}  // namespace tv
