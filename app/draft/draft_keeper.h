// The composition's side of the draft, on the hub: after every recorded step, and when the
// app ends, the canvas is written as the draft; on the start screen a draft found at start is
// offered with the Continue button, which brings the composition back as it was.
//
// A composition becomes the draft with its first recorded step (or when it is continued):
// until then the draft of an earlier one is kept. Discarding the composition deletes it;
// saving to the album keeps it.
#pragma once

#include "platform/core/handle.h"
#include "platform/scene/component.h"

namespace tv {
class GameObject;
}  // namespace tv

namespace tarvik {

class ControlItem;
class CreateLayer;
class DesktopKeys;
class DraftStore;
class EraseImage;
class Manager;
class SaveStep;

class DraftKeeper : public tv::Component {
 public:
  // --- set in the scene
  tv::GameObject* buttonContinue = nullptr;  // shown while a draft is on offer
  // --- looked up on the same object at creation
  Manager* manager = nullptr;
  ControlItem* controlItem = nullptr;
  CreateLayer* createLayer = nullptr;
  SaveStep* saveStep = nullptr;
  EraseImage* eraseImage = nullptr;
  DesktopKeys* desktopKeys = nullptr;

  void awake() override;
  // Shows Continue when a draft is on offer; adds the dump's fields.
  void start() override;

  // The offered draft on the canvas, and the editing screen. A draft that does not read is
  // said and kept aside; the start screen stays.
  void Continue();
  // The composition is thrown away, and its draft with it.
  void Discard();
  // This composition is the draft: it has recorded a step, or was continued.
  bool keeping() const { return keeping_; }
  // Writes the canvas as the draft now (the store's thread does the work).
  void WriteDraft();

 private:
  void stepRecorded();
  void quitting();
  void showContinue(bool shown);

  // Survives the scene's reloads; a handle all the same, as the world ends in any order.
  tv::Handle<DraftStore> store_;
  bool keeping_ = false;
};

}  // namespace tarvik
