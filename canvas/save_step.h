// The undo history: a bounded, linear list of whole-canvas snapshots (the background and
// every layer under it, in child order, each with a private copy of its mask) and a cursor.
// Undo and redo move the cursor and rebuild the canvas from the step under it. Steps share
// the copies of masks that did not change between them: a recorded copy is never written.
#pragma once

#include <cstdint>
#include <vector>

#include "canvas/mask_pool.h"
#include "canvas/mask_shares.h"
#include "canvas/state_layer.h"
#include "platform/core/event.h"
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
  // After every recorded step (the draft is written then).
  tv::Event<> onRecorded;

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
  // Bytes of the masks the steps hold, each shared copy counted once.
  size_t historyBytes() const;
  // copy was just made from source: while neither changes, they share one recorded copy.
  void sharesCopy(const tv::TexturePtr& source, const tv::TexturePtr& copy);
  // The recorded copy a layer's mask still equals, or nullptr once it changed.
  tv::TexturePtr recordedCopyOf(const tv::TexturePtr& live) const {
    return shares_.recordedCopyOf(live);
  }

 private:
  // Gives the masks of steps [first, last) back to the pool and drops the steps.
  void dropSteps(size_t first, size_t last);
  // A recorded copy of live, shared from now on while live does not change.
  void copyMaskInto(StateLayer& record, const tv::TexturePtr& live, bool stream);

  struct PendingCopy {
    StateLayer* record;
    tv::TexturePtr live;
  };
  MaskPool masks_;
  MaskShares shares_;
  // Masks that changed since the step being recorded last saw them.
  std::vector<PendingCopy> pending_;
  bool collecting_ = false;
};

}  // namespace tarvik
