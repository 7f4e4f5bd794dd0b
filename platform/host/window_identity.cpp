#include "platform/host/window_identity.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/core/log.h"

namespace tv {

void nameWindowClass(const std::string& desktopId) {
  if (desktopId.empty()) return;
  // SDL 2 reads these from the environment when its video starts.
  ::setenv("SDL_VIDEO_X11_WMCLASS", desktopId.c_str(), 0);
  ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", desktopId.c_str(), 0);
}

bool setWindowIcon(SDL_Window* window, const Texture2D* picture) {
  if (!window || !picture || picture->width() <= 0 || picture->height() <= 0) {
    logWarning("the window has no icon: its picture is missing");
    return false;
  }
  const int w = picture->width(), h = picture->height();
  std::vector<Color32> rows(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    std::copy_n(picture->topDownRow(y), w,
                rows.data() + static_cast<size_t>(y) * static_cast<size_t>(w));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      rows.data(), w, h, 32, w * static_cast<int>(sizeof(Color32)), SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    logWarning(std::string("the window has no icon: ") + SDL_GetError());
    return false;
  }
  // SDL copies the pixels into the window's property; the surface can go at once.
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
  return true;
}

}  // namespace tv
