#include "app/draft/draft_keeper.h"

#include "app/desktop_keys.h"
#include "app/draft/draft_capture.h"
#include "app/draft/draft_restore.h"
#include "app/draft/draft_store.h"
#include "app/manager.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/erase_image.h"
#include "canvas/save_step.h"
#include "media/full_resolution.h"
#include "notice/toast.h"
#include "platform/core/log.h"
#include "platform/host/state_dump.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

void DraftKeeper::awake() {
  manager = getComponent<Manager>();
  controlItem = getComponent<ControlItem>();
  createLayer = getComponent<CreateLayer>();
  saveStep = getComponent<SaveStep>();
  eraseImage = getComponent<EraseImage>();
  desktopKeys = getComponent<DesktopKeys>();
  store_ = tv::handleOf(world().findObjectOfType<DraftStore>(true));
  if (!store_ || !controlItem || !createLayer || !saveStep) {
    tv::logError("DraftKeeper on '" + gameObject().name() +
                 "' lacks its store, layer controller, layer factory or history; "
                 "no draft is kept");
    store_.reset();
    return;
  }
  const auto self = tv::handleOf(this);
  saveStep->onRecorded += [self] {
    if (DraftKeeper* k = self.get()) k->stepRecorded();
  };
  store_->beforeQuit = [self] {
    if (DraftKeeper* k = self.get()) k->quitting();
  };
}

void DraftKeeper::start() {
  showContinue(store_ && store_->offered());
  tv::StateDump* dump = world().service<tv::StateDump>();
  if (!dump) return;
  dump->setField("draft", *this, [this] {
    tv::Json j{{"offered", store_ && store_->offered()},
               {"keeping", keeping_},
               {"written", store_ ? store_->written() : 0},
               {"unchanged", store_ ? store_->unchanged() : 0},
               {"elsewhere", store_ && store_->heldElsewhere()}};
    return j;
  });
}

void DraftKeeper::showContinue(bool shown) {
  if (buttonContinue) buttonContinue->setActive(shown);
}

void DraftKeeper::stepRecorded() {
  if (!keeping_) {
    // The new composition takes the draft's place from its first step on.
    keeping_ = true;
    store_->stopOffering();
    showContinue(false);
  }
  WriteDraft();
}

void DraftKeeper::WriteDraft() {
  if (!store_) return;
  store_->write(captureDraft(*controlItem, *saveStep, world().service<tv::Resources>(),
                             getComponent<FullResolution>()));
}

void DraftKeeper::Continue() {
  if (!store_ || !store_->offered()) return;
  showContinue(false);
  DraftReading reading = store_->takeOffered();
  if (!reading.draft) {
    showToast(world(), "toastDraftUnreadable");
    return;
  }
  const DraftRestore restored =
      restoreDraft(*reading.draft, *controlItem, *createLayer, *saveStep,
                   world().service<tv::Resources>(), getComponent<FullResolution>());
  if (!restored.restored) {
    store_->keepAside("cannot be restored (" + restored.refusal + ")");
    showToast(world(), "toastDraftUnreadable");
    return;
  }
  keeping_ = true;
  if (restored.layersLeftOut > 0) {
    std::string names;
    for (const std::string& n : restored.missingPictures) names += (names.empty() ? "" : ", ") + n;
    // The one line the log gets: what was left out, and where the whole draft went.
    store_->keepAside("was restored without " + std::to_string(restored.layersLeftOut) +
                      " layer(s), whose pictures the library no longer has (" + names + ")");
    showToast(world(), "toastDraftPartial", {std::to_string(restored.layersLeftOut)});
  }
  if (manager) manager->SetStateMenu(MenuState::handleImage);
  // The file holds this already, unless layers were left out.
  WriteDraft();
}

void DraftKeeper::Discard() {
  keeping_ = false;
  if (store_) store_->discard();
}

void DraftKeeper::quitting() {
  if (!keeping_) return;
  // Strokes of an open eraser are kept as the step they would be.
  if (eraseImage && eraseImage->erasing() && manager) manager->DoneErase();
  // So is a burst of nudges or a turn of the wheel that has not come to rest.
  if (desktopKeys) desktopKeys->finishGesture();
  // Flips and locks since the last step are in the canvas, not in the history.
  WriteDraft();
}

}  // namespace tarvik
