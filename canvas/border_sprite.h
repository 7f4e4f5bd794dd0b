// The selection frame: four lines around the followed layer's picture, a marker on each
// corner, a handle on the middle of each edge and a rotation handle on the corner that lies
// upper right as seen. Recomputed every frame, so it follows the layer through gestures.
#pragma once

#include <array>

#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tarvik {

class ControlItem;

class BorderSprite : public tv::Component {
 public:
  // --- set in the scene
  tv::MaterialPtr material;        // of the four lines
  tv::GameObject* root = nullptr;  // template of a corner marker, copied four times
  tv::Color color;                 // of the lines and the markers' tint
  float thin = 0.1f;               // line width in world units
  // The edge handles in the layer's own order: top, right, bottom, left.
  std::array<tv::GameObject*, 4> scaleObj{};
  tv::GameObject* rotateObj = nullptr;

  // --- made at set-up
  std::array<tv::LineRenderer*, 4> line{};
  std::array<tv::GameObject*, 4> roots{};
  ControlItem* controlItem = nullptr;
  tv::Handle<tv::SpriteRenderer> spriteRendererFollow;

  void start() override;
  void update() override;

  // Shows the frame and makes it follow spriteRender, with controller's gesture state
  // deciding whether the handles show.
  void SetBorder(tv::SpriteRenderer* spriteRender, ControlItem* controller);
  // Places lines, markers and handles on the layer.
  void Follow(const tv::SpriteRenderer& spriteRender);
  // pos turned about rootPos by angle degrees (counter-clockwise); z kept.
  static tv::Vec3 GetPositionFollowRotate(tv::Vec3 pos, tv::Vec3 rootPos, float angle);

 private:
  // Builds lines and markers and hides the frame; runs once, before the first SetBorder.
  void setUp();
  bool setUpDone_ = false;
};

}  // namespace tarvik
