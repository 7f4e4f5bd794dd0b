// The screens of the app, as the menu numbers them, and the hook through which the photo
// sources switch between them (the hub's SetStateMenu, wired when the scene is built).
#pragma once

#include <cstdint>
#include <functional>

namespace tarvik {

enum class MenuState : int32_t {
  chooseImage = 0,  // the start screen
  handleImage = 1,  // editing
  largeImage = 2,   // the library
  takePhoto = 3,    // the camera
};

using SetStateMenuHook = std::function<void(MenuState)>;

}  // namespace tarvik
