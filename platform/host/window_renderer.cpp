#include "platform/host/window_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/log.h"

namespace tv {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The OpenGL renderer string of an SDL renderer drawing through OpenGL (its context is the
// current one right after it is made); empty for other renderers.
std::string glRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  if (std::string_view(info.name).substr(0, 6) != "opengl") return {};
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return {};
  const unsigned char* name = getString(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// The render driver SDL_RENDER_DRIVER names, lower case; empty when none is named.
std::string driverAsked() {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  return asked ? lowered(asked) : "";
}

// The frame drawn in software goes onto the window's surface as it is.
SDL_Renderer* none(const std::string& why, bool failed = false) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  (failed ? logWarning : logInfo)(why + ", drawing in software");
  return nullptr;
}

}  // namespace

bool softwareRasteriser(std::string_view glRenderer) {
  const std::string name = lowered(glRenderer);
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window) {
  // SDL's own software renderer would be dropped unused; made, it would also have settled the
  // window's surface on a GPU texture.
  const std::string asked = driverAsked();
  if (asked == "software") return none("software drawing asked for");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) return none(std::string("no GPU renderer (") + SDL_GetError() + ")", true);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
    // SDL's own software renderer is not drawn through: pixman draws, the surface shows it.
    SDL_DestroyRenderer(renderer);
    return none("no GPU renderer");
  }
  const std::string gl = glRendererOf(renderer);
  if (softwareRasteriser(gl) && asked.empty()) {
    SDL_DestroyRenderer(renderer);
    return none("the GPU renderer rasterises on the CPU (" + gl + ")");
  }
  return renderer;
}

}  // namespace tv
