#include "platform/host/window_surface.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/log.h"

namespace tv {

bool WindowSurface::show(const uint32_t* pixels, int width, int height) {
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s) {
    if (!warned_) logError(std::string("cannot show the frame on the window: ") + SDL_GetError());
    warned_ = true;
    return false;
  }
  // A resize between drawing and showing leaves the two sizes apart for a frame.
  const int w = std::min(width, s->w), h = std::min(height, s->h);
  if (w > 0 && h > 0 && SDL_LockSurface(s) == 0) {
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, pixels, width * 4, s->format->format,
                      s->pixels, s->pitch);
    SDL_UnlockSurface(s);
  }
  return SDL_UpdateWindowSurface(window_) == 0;
}

}  // namespace tv
