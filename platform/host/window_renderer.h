// The renderer a window draws with. SDL's GPU renderer, unless there is none, SDL offers only
// its own software renderer, or the GPU renderer is itself a rasteriser running on the CPU
// (llvmpipe and the like: it spends more CPU a frame than pixman drawing the same frame).
// Then there is none, and the window draws in software: pixman into a buffer shown on the
// window's own surface, which is then asked to be a plain one (SDL would otherwise show it
// through a texture of that same GL). A GPU driver asked for by name (SDL_RENDER_DRIVER) is
// used even when it rasterises on the CPU.
#pragma once

#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace tv {

// The window's renderer, or nullptr to draw in software; the choice is logged.
SDL_Renderer* createWindowRenderer(SDL_Window* window);

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool softwareRasteriser(std::string_view glRenderer);

}  // namespace tv
