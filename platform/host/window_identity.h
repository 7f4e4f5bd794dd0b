// How the desktop knows the app's window: the class that ties it to the app's launcher (so
// the task bar shows the launcher's name and icon), and the icon the window itself carries.
#pragma once

#include <string>

#include "platform/image/texture.h"

struct SDL_Window;

namespace tv {

// Before SDL's video starts: names the window class after the app's launcher on X11 and
// Wayland. A class the user set in the environment is kept; an empty id changes nothing.
void nameWindowClass(const std::string& desktopId);

// Gives the window a picture as its icon (_NET_WM_ICON on X11). False, logged, when the
// picture is missing or SDL refuses it; the window keeps the desktop's default icon.
bool setWindowIcon(SDL_Window* window, const Texture2D* picture);

}  // namespace tv
