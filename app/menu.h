// Holds the screen state and shows exactly one of the four screen roots, dims a pressed
// button while the finger is on it, routes released buttons to the hub's commands, turns a
// tapped or dragged library item into a layer, and asks whether to quit when the back key
// goes down on the start screen.
#pragma once

#include <cstdint>
#include <vector>

#include "media/menu_state.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tv {
class GameObject;
}

namespace tarvik {

class Manager;

class Menu : public tv::Component {
 public:
  using MenuState = ::tarvik::MenuState;

  // Collision layers whose buttons dim while pressed.
  uint32_t layerButton = 0;
  // --- buttons, set in the scene; each carries a 2D collider
  tv::GameObject* buttonSelectImage = nullptr;
  tv::GameObject* buttonTakePhoto = nullptr;
  tv::GameObject* buttonTake = nullptr;
  tv::GameObject* buttonSelectPhoto = nullptr;
  tv::GameObject* buttonOkPopup = nullptr;
  tv::GameObject* buttonCancelPopup = nullptr;
  tv::GameObject* buttonCancel = nullptr;
  tv::GameObject* buttonDelete = nullptr;
  tv::GameObject* buttonUndo = nullptr;
  tv::GameObject* buttonRedo = nullptr;
  tv::GameObject* buttonSave = nullptr;
  tv::GameObject* buttonExitPreview = nullptr;
  tv::GameObject* buttonShowListLargeImage = nullptr;
  tv::GameObject* buttonOffListLargeImage = nullptr;
  tv::GameObject* buttonSaveDisk = nullptr;
  tv::GameObject* buttonShareImage = nullptr;
  tv::GameObject* buttonFeedback = nullptr;
  tv::GameObject* buttonGroupFb = nullptr;
  tv::GameObject* buttonRate = nullptr;
  tv::GameObject* buttonLockLayer = nullptr;
  tv::GameObject* buttonLanguage = nullptr;
  tv::GameObject* buttonExitListLargeImage = nullptr;
  tv::GameObject* buttonSelectTabAll = nullptr;
  tv::GameObject* buttonSelectTabChi = nullptr;
  tv::GameObject* buttonSelectTabChau = nullptr;
  tv::GameObject* buttonSelectTabPhukien = nullptr;
  tv::GameObject* buttonErase = nullptr;
  tv::GameObject* buttonEraseDone = nullptr;
  tv::GameObject* buttonFlipX = nullptr;
  tv::GameObject* buttonFlipY = nullptr;
  tv::GameObject* buttonDuplicatesLayer = nullptr;
  tv::GameObject* buttonImportLayer = nullptr;
  tv::GameObject* buttonContinue = nullptr;  // on the start screen while a draft is offered
  // --- screen roots, set in the scene
  tv::GameObject* sceneSelectImage = nullptr;
  tv::GameObject* sceneHandleImage = nullptr;
  tv::GameObject* sceneShowImage = nullptr;
  tv::GameObject* sceneTakePhoto = nullptr;
  // Looked up on the same object at creation.
  Manager* manager = nullptr;
  MenuState ms = MenuState::chooseImage;
  // The pressed button's colour before it was darkened.
  tv::Color saveColor{0, 0, 0, 0};

  void awake() override;
  // Subscribes to the button events and shows the start screen.
  void start() override;
  // The quit key.
  void update() override;

  MenuState menuState() const { return ms; }
  // Every button the menu routes, the ones the scene set.
  std::vector<tv::GameObject*> buttons() const;
  // Shows the root of v and hides the other three.
  void setMenuState(MenuState v);

  void OnDown(tv::GameObject* button);
  void OnUp(tv::GameObject* button);
  // The button router.
  void OnUpOver(tv::GameObject* button);
  // A tap on a library item.
  void OnUpOverStay(tv::GameObject* button);
  // A library item dragged out onto the canvas.
  void OnExit(tv::GameObject* button);

 private:
  // The button is on a dimmed layer and has a sprite renderer.
  bool dims(const tv::GameObject* button) const;
};

// The member's name as declared ("chooseImage"), for the state dump.
const char* menuStateName(MenuState s);

}  // namespace tarvik
