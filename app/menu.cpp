/*
 * Connects button events to the hub and keeps track of the screen on show. start subscribes to the
 * button control; from then on a press dims the button, a release restores it, and a release over
 * it goes through OnUpOver to one hub command. Screen changes are asked of the hub, which closes
 * the camera when needed and calls back into setMenuState, so code here does not call setMenuState
 * directly. The stored state also decides whether the back key quits and whether a drag may drop a
 * library item on the canvas.
 */
#include "app/menu.h"

#include "app/app_dump.h"
#include "app/manager.h"
#include "input/on_button.h"
#include "library/item_image.h"
#include "platform/host/state_dump.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/theme.h"

namespace tarvik {

const char* menuStateName(MenuState s) {
  // The switch has no default, so a compiler can warn about a state added without a name; a value
  // outside the enum falls through to "unknown".
  switch (s) {
    case MenuState::chooseImage:
      return "chooseImage";
    case MenuState::handleImage:
      return "handleImage";
    case MenuState::largeImage:
      return "largeImage";
    case MenuState::takePhoto:
      return "takePhoto";
  }
  return "unknown";
}

void Menu::awake() {
  manager = getComponent<Manager>();
}

void Menu::start() {
  OnButton* buttons = OnButton::CreateButtonControl(world());
  // Each subscription holds a handle and not this, so an event that arrives after the menu is
  // destroyed does nothing.
  const tv::Handle<Menu> self = tv::handleOf(this);
  buttons->onUpOver += [self](tv::GameObject* b) {
    if (Menu* m = self.get()) m->OnUpOver(b);
  };
  buttons->onDown += [self](tv::GameObject* b) {
    if (Menu* m = self.get()) m->OnDown(b);
  };
  buttons->onUp += [self](tv::GameObject* b) {
    if (Menu* m = self.get()) m->OnUp(b);
  };
  buttons->onUpOverStay += [self](tv::GameObject* b) {
    if (Menu* m = self.get()) m->OnUpOverStay(b);
  };
  buttons->onExit += [self](tv::GameObject* b) {
    if (Menu* m = self.get()) m->OnExit(b);
  };
  // Going through the hub applies the camera rule to the first screen as well. Without a hub, the
  // roots stay as the scene set them and ms keeps its default.
  if (manager) manager->SetStateMenu(MenuState::chooseImage);
  if (tv::StateDump* dump = world().service<tv::StateDump>()) addAppDumpFields(*dump, *this);
}

void Menu::update() {
  // On the other screens this handler ignores the back key.
  if (ms == MenuState::chooseImage && world().input().backDown && manager) manager->Quit();
}

void Menu::setMenuState(MenuState v) {
  // A root the scene did not set is skipped, and the state is still stored.
  if (sceneSelectImage) sceneSelectImage->setActive(v == MenuState::chooseImage);
  if (sceneHandleImage) sceneHandleImage->setActive(v == MenuState::handleImage);
  if (sceneShowImage) sceneShowImage->setActive(v == MenuState::largeImage);
  if (sceneTakePhoto) sceneTakePhoto->setActive(v == MenuState::takePhoto);
  ms = v;
}

// Unset fields are left out, so callers get no null pointers; the order is that of the list below.
// A new button has to be added here as well as in OnUpOver.
std::vector<tv::GameObject*> Menu::buttons() const {
  std::vector<tv::GameObject*> out;
  for (tv::GameObject* b : {buttonSelectImage,
                            buttonTakePhoto,
                            buttonTake,
                            buttonSelectPhoto,
                            buttonOkPopup,
                            buttonCancelPopup,
                            buttonCancel,
                            buttonDelete,
                            buttonUndo,
                            buttonRedo,
                            buttonSave,
                            buttonExitPreview,
                            buttonShowListLargeImage,
                            buttonOffListLargeImage,
                            buttonSaveDisk,
                            buttonShareImage,
                            buttonFeedback,
                            buttonGroupFb,
                            buttonRate,
                            buttonLockLayer,
                            buttonLanguage,
                            buttonExitListLargeImage,
                            buttonSelectTabAll,
                            buttonSelectTabChi,
                            buttonSelectTabChau,
                            buttonSelectTabPhukien,
                            buttonErase,
                            buttonEraseDone,
                            buttonFlipX,
                            buttonFlipY,
                            buttonDuplicatesLayer,
                            buttonImportLayer,
                            buttonContinue})
    if (b) out.push_back(b);
  return out;
}

bool Menu::dims(const tv::GameObject* button) const {
  // The button's layer number picks one bit of the mask: with layerButton 32 (bit 5), layer 5
  // gives 1 and dims, while layer 4 gives 0 and does not. The null test comes first because the
  // rest reads the button.
  return button && ((layerButton >> button->layer()) & 1u) &&
         button->getComponent<tv::SpriteRenderer>() != nullptr;
}

void Menu::OnDown(tv::GameObject* button) {
  if (!dims(button)) return;
  auto* r = button->getComponent<tv::SpriteRenderer>();
  // One colour is kept for the whole menu, so a press must be matched by its release before the
  // next button goes down. OnUp puts back this exact value instead of undoing the darkening.
  saveColor = r->color();
  r->setColor(tv::theme::pressed(saveColor));
}

void Menu::OnUp(tv::GameObject* button) {
  if (!dims(button)) return;
  // dims has already found the renderer, so it is used without a test.
  button->getComponent<tv::SpriteRenderer>()->setColor(saveColor);
}

void Menu::OnUpOver(tv::GameObject* button) {
  if (!manager || !button) return;
  Manager& m = *manager;
  // Every comparison is made, in this order; the fields hold distinct objects.
  if (button == buttonSelectImage) m.LoadImage();
  if (button == buttonTakePhoto) m.OpenWebcam();
  // This only opens the question; the picture is discarded when the pop-up's OK button reaches
  // HuyBoAnh.
  if (button == buttonCancel) m.ShowConfirmCancelImage();
  if (button == buttonOkPopup) m.HuyBoAnh();
  if (button == buttonCancelPopup) m.GiuLaiAnh();
  if (button == buttonDelete) m.DeleteImage();
  if (button == buttonShowListLargeImage) m.ShowChooserTabImage();
  if (button == buttonOffListLargeImage) m.SetStateMenu(MenuState::handleImage);
  if (button == buttonUndo) m.UnDo();
  if (button == buttonRedo) m.ReDo();
  if (button == buttonSave) m.SaveImage();
  if (button == buttonExitPreview) m.ExitPreview();
  if (button == buttonTake) m.TakePhoto();
  if (button == buttonSelectPhoto) m.SelectPhotoGraph();
  // No handler is passed, so the menu does not learn whether the file was written.
  if (button == buttonSaveDisk) m.SaveImageToDisk(nullptr);
  if (button == buttonShareImage) m.SharePhoto();
  if (button == buttonFeedback) m.OpenLink(m.linkApp);
  if (button == buttonGroupFb) m.GotoGroupFB();
  if (button == buttonRate) m.OpenLink(m.linkApp);
  if (button == buttonLockLayer) m.LockLayer();
  if (button == buttonSelectTabChau) m.SelectTabImage(TypeTab::chau);
  if (button == buttonSelectTabAll) m.SelectTabImage(TypeTab::all);
  if (button == buttonSelectTabChi) m.SelectTabImage(TypeTab::chi);
  if (button == buttonSelectTabPhukien) m.SelectTabImage(TypeTab::phukien);
  // Leaving a tab's large list leads back to the tab chooser, the same command that opens the
  // library from the editing screen.
  if (button == buttonExitListLargeImage) m.ShowChooserTabImage();
  if (button == buttonErase) m.EraseLayer();
  if (button == buttonEraseDone) m.DoneErase();
  if (button == buttonLanguage) m.ChangeLanguage();
  if (button == buttonFlipX) m.FlipX();
  if (button == buttonFlipY) m.FlipY();
  if (button == buttonDuplicatesLayer) m.DuplicateLayer();
  if (button == buttonImportLayer) m.ImportLayer();
  if (button == buttonContinue) m.ContinueDraft();
}

void Menu::OnUpOverStay(tv::GameObject* button) {
  if (!manager || !button) return;
  const ItemImage* item = button->getComponent<ItemImage>();
  // The event also comes for ordinary buttons; those carry no ItemImage and are left to OnUpOver.
  if (!item) return;
  manager->CreateNewLayer(item->image);
  // The editing screen is shown even when the memory budget refused the layer.
  manager->SetStateMenu(MenuState::handleImage);
}

void Menu::OnExit(tv::GameObject* button) {
  if (!manager || !button) return;
  const ItemImage* item = button->getComponent<ItemImage>();
  // Only the strip under the canvas drags items onto it: the library screen's grid covers
  // the canvas box, so there a drag is a scroll of the grid.
  if (!item || ms != MenuState::handleImage || !manager->InBound()) return;
  // Unlike a tap, a drag makes a layer that follows the pointer until it is released.
  manager->CreateAndSetNewLayer(item->image);
  manager->SetStateMenu(MenuState::handleImage);
}

}  // namespace tarvik
