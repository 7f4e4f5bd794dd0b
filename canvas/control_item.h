// The layer controller: holds the selection and the current tool, and every frame turns the
// pointer into gestures on the selected layer (pick, move, resize, rotate, in that order).
// The selection switches itself off 2.5 s after the last gesture ends; gestures that changed
// the layer ask the hub for a history step when they end.
#pragma once

#include <array>
#include <cstdint>

#include "canvas/tool.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tv {
class Camera;
}

namespace tarvik {

class BorderSprite;
class StepRecorder;

class ControlItem : public tv::Component {
 public:
  using Tool = tarvik::Tool;

  // --- set in the scene
  tv::Camera* cameraView = nullptr;
  BorderSprite* borderSprite = nullptr;
  tv::GameObject* deleteLayer = nullptr;        // shown while a layer other than mainBG is selected
  tv::GameObject* buttonLocklayer = nullptr;    // draws stateLockLayer[0] or [1]
  tv::GameObject* buttonHandleLayer = nullptr;  // the layer buttons
  std::array<tv::SpritePtr, 2> stateLockLayer;  // [0] unlocked look, [1] locked look
  tv::GameObject* mainBG = nullptr;             // the background layer, parent of every layer

  Tool toolSave = Tool::autoSelect;
  tv::Handle<tv::GameObject> itemControl;
  tv::RoutineHandle autoTurnOffItemControl;
  StepRecorder* manager = nullptr;
  tv::BoxCollider2D* boxBound = nullptr;  // the canvas bound box (set in the scene)
  uint32_t layerItem = 0;                 // scene layers of pickable layers (set in the scene)
  bool pickItem = false;
  tv::Vec3 offsetMoveItem;
  tv::Vec3 positionStart;
  int32_t touchCount = 0;
  bool moveItem = false;
  uint32_t layerBorder = 0;  // scene layers of the frame's handles (set in the scene)
  tv::Vec3 scale;
  tv::Vec3 pushPosition;
  tv::Vec3 holdPosition;
  tv::Vec3 position;
  bool zoomItem = false;
  int32_t side = 0;
  bool rotateItem = false;
  tv::Vec3 pushPositionRotate;
  float angleOffset = 0;
  float zStart = 0;

  void awake() override;
  // Adds the controller's and the history's fields to the state dump, when there is one.
  void start() override;
  void update() override;

  // --- properties
  Tool tool() const { return toolSave; }
  // Also refreshes the selection's display, the lock button's look and the layer buttons.
  void setTool(Tool t);
  tv::GameObject* ItemControl() const { return itemControl.get(); }
  // Raises v to depth -1 (the old selection goes back to 0) and puts the frame on it.
  void SetItemControl(tv::GameObject* v);
  // A gesture is under way, or the tool keeps the frame's handles hidden.
  bool IsTransformItem() const;
  // The pointer's screen position at depth 0, seen through cameraView.
  tv::Vec3 MousePosition() const;
  // The centre of the selection's collider bounds, at the selection's depth.
  tv::Vec3 ItemControlPosition() const;
  // Moves the selection so its centre lands on v; nothing without a selection.
  void SetItemControlPosition(tv::Vec3 v);

  // --- operations
  void StopAutoOffItem();
  void AutoTurnOffItem();
  // The pointer point lies strictly inside the canvas bound box (x and y).
  bool InBound() const;
  static bool IsLayer(int layer, uint32_t mask);
  void PickItem();
  void MoveItem();
  // Drags the (just created) selection by its centre from the next frame on.
  void MoveItem(tv::GameObject* item);
  void ZoomItem();
  void RotateItem();
  void DeleteImage();
  void DeleteAllLayer();

 private:
  bool configured() const;
  // The one collider under the pointer, nearest the camera first, over every scene layer;
  // where the frame's handles overlap (or cover a small selection), the nearest by centre.
  tv::Collider2D* pickQuery() const;
  tv::Routine autoTurnOff();
};

}  // namespace tarvik
