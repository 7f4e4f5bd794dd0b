// The ring that shows which control the keyboard's focus is on: a band in the theme's accent a
// little way out from the control's edge, its corners following the control's shape, as thick as
// the interface's other lines whatever camera draws it, and whole on the screen: where the
// control touches the view's edge the band comes in over the control's own edge.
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
  // depth z, and on the control's layer. scale is the camera's world units per theme unit.
  void place(SpriteRenderer& ring, const Bounds& control, float radius, float z, int layer,
             const Camera& camera, float scale);

  // The ring's outer box: out beyond control on every side, or, on a control nearer the view's
  // edge than that, as far out all round as the edge allows (over the control's own edge when
  // it touches the view's). A control reaching past the edge has it pulled in to the edge on
  // that side only, and one (nearly) out of view keeps it whole.
  static Bounds frame(const Bounds& control, float out, const Bounds& view);

  static constexpr float kLeastWidthPixels = 2;

 private:
  // The painted ring; painted again only when a control of another size or another screen
  // resolution asks.
  SpritePtr sprite(int w, int h, float radius, float width, float pixelsPerUnit);

  SpritePtr kept_;
  int keptW_ = 0, keptH_ = 0;
  float keptRadius_ = 0, keptWidth_ = 0, keptPpu_ = 0;
};

}  // namespace tv
