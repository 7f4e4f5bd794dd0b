// Brings pictures in from the photo gallery: the background photo at the start of a
// composition (sized to the screen, selected, with a fresh mask, recorded as the first
// history step), and any picture as a texture for a handler (importing a layer, sharing).
#pragma once

#include <functional>
#include <string>

#include "media/menu_state.h"
#include "platform/image/texture.h"
#include "platform/io/picture_copies.h"
#include "platform/scene/component.h"

namespace tv {
class Camera;
class GalleryService;
class SpriteRenderer;
}  // namespace tv

namespace tarvik {

class ControlItem;
class StepRecorder;

class ImageLoadDevice : public tv::Component {
 public:
  static constexpr int kSizeBound = 512;
  // The picker's title where the language tables have none.
  static constexpr const char* kPickTitle = "Select Image";
  static constexpr const char* kPickMime = "image/*";

  using TextureHandler = std::function<void(const tv::TexturePtr&)>;

  // --- set in the scene
  tv::Camera* cameraMain = nullptr;
  tv::SpriteRenderer* image = nullptr;  // the background layer
  // --- looked up on the same object at creation
  StepRecorder* manager = nullptr;
  ControlItem* controlItem = nullptr;
  // The hub's SetStateMenu.
  SetStateMenuHook setStateMenu;

  void awake() override;
  // Asks the gallery for its permission; the answer is not used.
  void start() override;

  // Opens the picker for a background photo; the answer goes to OnGetImage.
  void LoadImageBG();
  // Nothing for no path; otherwise the picture at path, once decoded in the background,
  // becomes the background, or, when it cannot be loaded, the start screen shows.
  void OnGetImage(const std::string& path);
  // Installs t as the background photo; none hides the background and shows the start
  // screen.
  void setTexture(const tv::TexturePtr& t);
  // Opens the picker; OnGet receives the loaded picture, or none when nothing usable was
  // picked. An empty OnGet ignores the answer.
  void LoadImage(TextureHandler OnGet);
  // The picture at path as the canvas edits it (within kSizeBound), its full-resolution
  // copy kept for the saved picture; none, and a toast saying why, when it cannot be used.
  tv::TexturePtr LoadPicture(const std::string& path);
  // The same, decoded on a background job (a large photo takes longer than a frame): then
  // gets the picture on the main thread, unless this component has gone meanwhile.
  void LoadPictureLater(const std::string& path, TextureHandler then);

 private:
  tv::GalleryService* gallery() const;
  // The editing copy of what the gallery decoded (its full copy kept), or a toast.
  tv::TexturePtr take(tv::PictureCopies copies);
  // kPickTitle in the current language.
  std::string pickTitle() const;
  void switchTo(MenuState s) const;
};

}  // namespace tarvik
