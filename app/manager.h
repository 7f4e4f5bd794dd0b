// The command hub: every user command is carried out here, by sequencing calls into the
// components that do the work. A command that changes the canvas ends erase mode first and
// records a history step last.
#pragma once

#include "platform/core/handle.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tarvik {

class ControlItem;
class CreateLayer;
class SaveStep;

class Manager : public tv::Component {
 public:
  // --- looked up on the hub's own object at creation
  ControlItem* controlItem = nullptr;
  CreateLayer* createLayer = nullptr;
  ::tarvik::SaveStep* saveStep = nullptr;

  // The hub of the loaded scene; none once it is destroyed.
  static tv::Handle<Manager> instance;

  void awake() override;

  // Hides (unless it is the background), detaches and deselects the selection; records a
  // step, also when nothing was selected.
  void DeleteImage();
  // A new selected layer of image; records a step. nullptr when no layer could be made.
  tv::GameObject* CreateNewLayer(const tv::TexturePtr& image);
  // Records one history step.
  void SaveStep();
  void UnDo();
  void ReDo();
  // Ends erase mode: the controller goes back to autoSelect.
  void DoneErase();
  // Locks the selected layer, or unlocks it when the tool shows it locked. No step.
  void LockLayer();
  // Mirror the selection left to right / top to bottom. No step.
  void FlipX();
  void FlipY();
  // A copy of the selection 0.3 units up and right, with its size, turn, flips and mask;
  // selected; records a step.
  void DuplicateLayer();
};

}  // namespace tarvik
