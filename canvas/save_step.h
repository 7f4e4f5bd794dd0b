// The undo history: a bounded, linear list of whole-canvas snapshots (the background and
// every layer under it, in child order, each with a private copy of its mask) and a cursor.
// Undo and redo move the cursor and rebuild the canvas from the step under it.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/mask_pool.h"
#include "canvas/state_layer.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tarvik {

class ControlItem;
class CreateLayer;

class SaveStep : public tv::Component {
 public:
  // At most this many steps are kept; recording another drops the oldest.
  static constexpr int kMaxSteps = 10;

  std::vector<std::vector<StateLayer>> listSave;  // oldest first; one array per step
  ControlItem* controlItem = nullptr;
  CreateLayer* createLayer = nullptr;
  int32_t index = 0;

  void awake() override;

  // The background layer, the root of what is recorded.
  tv::GameObject* image() const;

  void SaveState();
  void Undo();
  void Redo();
  void Load();
  void GetStateLayer(StateLayer& stateLayer, tv::GameObject& imageTarget);
  void SetStateLayer(const StateLayer& stateLayer, tv::GameObject& imageTarget);
  // Empties the list; index keeps its value, so a step must be recorded before moving.
  void Clear();

 private:
  // Gives the masks of steps [first, last) back to the pool and drops the steps.
  void dropSteps(size_t first, size_t last);
  MaskPool masks_;
};

}  // namespace tarvik
