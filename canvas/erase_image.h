// The eraser: rubs out parts of one layer with a round, soft brush by painting into the
// layer's mask (the _MaskTex texture of its material), never into its picture. Erasing is a
// mode: Erase(target) opens it on a layer, lifting the layer to the erase screen's depth and
// laying the invisible touch surface (wacom) exactly over it; every frame a pointer ray that
// hits the surface yields a mask pixel, and the brush is stamped along the pointer's path.
// Done() puts the layer back and records one history step.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/erase_stamp.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tv {
class Camera;
}

namespace tarvik {

class StepRecorder;
class Slider;

class EraseImage : public tv::Component {
 public:
  // --- set in the scene
  tv::Camera* cameraView = nullptr;  // pointer positions become rays through it
  Slider* sliderBrush = nullptr;     // the brush-size slider
  // The touch surface: a 3D mesh collider under no scaled parent, hit ahead of the layer.
  tv::GameObject* wacom = nullptr;
  // A press whose ray lands on it does not start erasing.
  tv::GameObject* buttonBrushSize = nullptr;
  // Shown while the mode is on; its depth is the one the layer is lifted to.
  tv::GameObject* sceneErase = nullptr;

  // The renderer of the layer being erased; set exactly while the mode is on.
  tv::Handle<tv::SpriteRenderer> imageRenderer;
  tv::TexturePtr texture;  // the layer's mask, edited in place
  // The children detached from the layer when the mode opened, in their former order.
  std::vector<tv::Handle<tv::GameObject>> listChild;
  StepRecorder* manager = nullptr;
  int32_t sizeBrush = 0;    // brush radius in mask pixels, at least 1
  int32_t sizeMin = 10;     // radius at slider value 0
  int32_t sizeMax = 40;     // radius at slider value 1
  tv::Vec3 positionTarget;  // the layer's world position when the mode opened
  int32_t xOld = 0, yOld = 0;
  int32_t x = -1, y = -1;
  bool startStroke = false;  // a stroke is under way: a previous point exists
  bool erase = false;        // the pointer that is down is erasing

  void awake() override;
  // Takes over the brush slider and registers the state dump's fields.
  void start() override;
  void update() override;

  int32_t SizeBrush() const { return sizeBrush; }
  void SetSizeBrush(int32_t v) { sizeBrush = v; }
  bool erasing() const { return static_cast<bool>(imageRenderer); }

  // Opens the mode on target. Refused (logged, nothing changed) while the mode is already on
  // or when the layer has no picture or mask to erase.
  void Erase(tv::GameObject& target);
  // Closes the mode and records a step; nothing when it is off.
  void Done();
  // One frame of following the pointer.
  void Erase();
  // Stamps from (xOld, yOld) towards (x, y) and uploads the mask.
  void Erase(int32_t x, int32_t y);
  // The touch surface's mesh for a sprite: its corners scaled by 200 / pixels per unit.
  static tv::Mesh CreateMesh(const tv::Sprite& sprite);

  // The slider's listener: the radius for a slider value.
  void OnBrushSize(float value);

 private:
  EraseStamp stamp_;
};

}  // namespace tarvik
