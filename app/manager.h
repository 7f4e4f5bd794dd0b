// The command hub: every user command is carried out here, by sequencing calls into the
// components that do the work. A command that changes the canvas ends erase mode first and
// records a history step last.
#pragma once

#include <cstddef>
#include <string>

#include "canvas/step_recorder.h"
#include "library/type_tab.h"
#include "media/menu_state.h"
#include "platform/core/handle.h"
#include "platform/image/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/services/gallery_service.h"

namespace tarvik {

class ControlItem;
class CreateLayer;
class DraftKeeper;
class EraseImage;
class ImageLoadDevice;
class LoadImageByCamera;
class Menu;
class Notice;
class SaveShare;
class SaveStep;
class SetupResource;
class TakePhoto;

class Manager : public tv::Component, public StepRecorder {
 public:
  // Localisation keys of the two confirmations.
  static constexpr const char* kKeyDiscard = "HuyAnh";
  static constexpr const char* kKeyQuit = "ThoatApp";

  // --- looked up on the hub's own object at creation
  ImageLoadDevice* loadImage = nullptr;
  ControlItem* controlItem = nullptr;
  CreateLayer* createLayer = nullptr;
  Menu* menu = nullptr;
  ::tarvik::SaveStep* saveStep = nullptr;
  ::tarvik::TakePhoto* takePhoto = nullptr;
  SetupResource* setupResource = nullptr;
  LoadImageByCamera* loadImageByCamera = nullptr;
  Notice* notice = nullptr;
  EraseImage* eraseImage = nullptr;
  SaveShare* saveShare = nullptr;
  DraftKeeper* draftKeeper = nullptr;
  // The app's own store page.
  std::string linkApp;
  // Pixel bytes the composition may hold; past them no layer is added or duplicated.
  size_t memoryBudget;

  // The hub of the loaded scene; none once it is destroyed.
  static tv::Handle<Manager> instance;

  Manager();
  void awake() override;

  // Opens the gallery for a background photo.
  void LoadImage();
  void SetStateMenu(MenuState menuState);
  // Hides (unless it is the background), detaches and deselects the selection; records a
  // step, also when nothing was selected.
  void DeleteImage();
  // Asks whether to discard the picture; OK reloads the scene.
  void ShowConfirmCancelImage();
  // The pop-up's OK and cancel.
  void HuyBoAnh();
  void GiuLaiAnh();
  // A new layer of image that follows the pointer until release.
  void CreateAndSetNewLayer(const tv::TexturePtr& image);
  // A new selected layer of image; records a step. nullptr when no layer could be made.
  tv::GameObject* CreateNewLayer(const tv::TexturePtr& image);
  // Records one history step.
  void SaveStep() override;
  void UnDo();
  void ReDo();
  // Clears the selection and takes the snapshot into the preview.
  void SaveImage();
  void ExitPreview();
  // The library's scroll view stops following the finger.
  void OffScrollView();
  // The pointer lies inside the canvas bound box.
  bool InBound() const;
  // The camera screen with a live view.
  void OpenWebcam();
  // The camera screen's shutter and OK.
  void TakePhoto();
  void SelectPhotoGraph();
  // Asks for confirmation, then saves the previewed picture into the album; callBack learns
  // whether it was written.
  void SaveImageToDisk(tv::GalleryService::SaveHandler callBack);
  // The saved file's name cleaned of spaces, slashes and colons.
  std::string GetFormatName(const std::string& nameText) const;
  // Shares the previewed picture.
  void SharePhoto();
  // Shares a gallery picture.
  void ShareLibrary();
  // Opens url in the browser, without waiting.
  void OpenLink(const std::string& url);
  void GotoGroupFB();
  void Rate();
  void Feedback();
  // Asks whether to quit; OK ends the app.
  void Quit();
  // Locks the selected layer, or unlocks it when the tool shows it locked. No step.
  void LockLayer();
  // The large list of the tab, in place of the tab chooser.
  void SelectTabImage(TypeTab typeTab);
  // The library screen with its tab chooser.
  void ShowChooserTabImage();
  // Opens the selected layer for erasing; a layer already open is closed (and recorded)
  // first. Nothing without a selection.
  void EraseLayer();
  // Ends erase mode: the controller goes back to autoSelect, and a layer open for erasing is
  // put back and recorded as a step.
  void DoneErase();
  // Mirror the selection left to right / top to bottom. No step.
  void FlipX();
  void FlipY();
  // A copy of the selection 0.3 units up and right, with its size, turn, flips and mask;
  // selected; records a step.
  void DuplicateLayer();
  // A gallery picture as a new layer (a step), on the editing screen.
  void ImportLayer();
  // What the import does with the loaded picture; none does nothing.
  void OnImportLayer(const tv::TexturePtr& tex);
  // The next language, wrapping from the last to the first.
  void ChangeLanguage();
  // The composition of the draft found at start, back on the canvas as it was.
  void ContinueDraft();

 private:
  // The selected layer, or nullptr.
  tv::GameObject* selected() const;
  // Whether a layer of picture fits the memory budget; when not, says so and refuses.
  bool fitsMemoryBudget(const tv::Texture2D& picture) const;
};

}  // namespace tarvik
