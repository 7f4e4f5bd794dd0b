// Frames drawn in software shown on a window's own surface: for windows without a GPU
// renderer (see window_renderer.h).
#pragma once

#include <cstdint>

struct SDL_Window;

namespace tv {

class WindowSurface {
 public:
  explicit WindowSurface(SDL_Window* window) : window_(window) {}

  // Copies a width x height frame of 0xXXRRGGBB words (rows top down) onto the window's
  // surface, as far as the two overlap, and shows it. False (logged once) when the window
  // has no surface to show it on.
  bool show(const uint32_t* pixels, int width, int height);

 private:
  SDL_Window* window_;
  bool warned_ = false;
};

}  // namespace tv
