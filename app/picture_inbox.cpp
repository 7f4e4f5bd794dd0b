/*
 * Polls the file-drop service every frame and hands each path to Open, which chooses a loader by
 * the screen the menu is showing.
 */
#include "app/picture_inbox.h"

#include "app/canvas_gate.h"
#include "app/manager.h"
#include "app/menu.h"
#include "media/image_load_device.h"
#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "platform/services/file_drops.h"

namespace tarvik {

void PictureInbox::awake() {
  manager = getComponent<Manager>();
  menu = getComponent<Menu>();
  loadImage = getComponent<ImageLoadDevice>();
  canvasGate = getComponent<CanvasGate>();
}

void PictureInbox::update() {
  tv::FileDrops* drops = world().service<tv::FileDrops>();
  if (!drops || drops->empty()) return;
  // Leaving before take() keeps the paths queued, so they are looked at again next frame.
  if (canvasGate && canvasGate->covered()) return;
  for (const std::string& path : drops->take()) Open(path);
}

void PictureInbox::Open(const std::string& path) {
  if (!menu || !manager || !loadImage || path.empty()) return;
  switch (menu->menuState()) {
    case MenuState::chooseImage:
      // A file that yields no picture leaves the start screen showing.
      loadImage->OnGetImage(path);
      return;
    case MenuState::handleImage:
    case MenuState::largeImage:
      // The callback may run after the hub is gone, so it holds a handle; OnImportLayer itself
      // ignores a null texture.
      loadImage->LoadPictureLater(path, [m = tv::handleOf(manager)](const tv::TexturePtr& t) {
        if (Manager* to = m.get()) to->OnImportLayer(t);
      });
      return;
    case MenuState::takePhoto:
      tv::logInfo("the picture " + path + " is not opened: the camera screen is shown");
      return;
  }
}

}  // namespace tarvik
