// Opens the picture files handed to the app from outside (named on the command line, dropped
// onto the window) through the paths a gallery pick takes: on the start screen a file starts
// a picture, as the select-image button's pick does; on the editing and library screens it
// becomes a new layer, as the import button's pick does. Files wait while a pop-up or the
// preview is shown; on the camera screen they are set aside.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace tarvik {

class CanvasGate;
class ImageLoadDevice;
class Manager;
class Menu;

class PictureInbox : public tv::Component {
 public:
  // --- looked up on the same object at creation
  Manager* manager = nullptr;
  Menu* menu = nullptr;
  ImageLoadDevice* loadImage = nullptr;
  CanvasGate* canvasGate = nullptr;

  void awake() override;
  void update() override;
  // Opens one file as the current screen takes it.
  void Open(const std::string& path);
};

}  // namespace tarvik
