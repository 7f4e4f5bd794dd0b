/*
 * Runs a world in an SDL window. create starts SDL video, sizes and opens the window, and gives
 * the host a device that draws through a GPU renderer or, without one, onto the window's surface.
 * From then on loopOnce drives everything: handleEvent turns SDL events into pointer input and
 * flags, the pacer says how long to wait, and a frame runs with the input gathered since the last
 * one. eventSeen_ links these steps: an event sets it, the pacer reads it, and a frame clears it.
 */
#include "platform/host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/host/window_identity.h"
#include "platform/host/window_renderer.h"
#include "platform/host/window_surface.h"
#include "platform/io/resources.h"

namespace tv {

// SDL's video session, the window and its renderer (none when it draws in software),
// released in reverse order.
struct WindowHost::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Set only after SDL_InitSubSystem succeeds, so a failed start is not matched by a quit.
  bool initialised = false;
  ~Sdl() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

namespace {

// The keys the app listens to; the back key goes only once for a held key.
std::optional<KeyPress> keyPress(const SDL_KeyboardEvent& e) {
  const SDL_Keycode sym = e.keysym.sym;
  Key key = Key::none;
  if (sym == SDLK_ESCAPE || e.keysym.scancode == SDL_SCANCODE_AC_BACK)
    key = Key::escape;
  else if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER)
    key = Key::enter;
  else if (sym == SDLK_BACKSPACE)
    key = Key::backspace;
  else if (sym == SDLK_DELETE)
    key = Key::del;
  else if (sym == SDLK_LEFT)
    key = Key::left;
  else if (sym == SDLK_RIGHT)
    key = Key::right;
  else if (sym == SDLK_UP)
    key = Key::up;
  else if (sym == SDLK_DOWN)
    key = Key::down;
  else if (sym == SDLK_TAB)
    key = Key::tab;
  else if (sym == SDLK_SPACE)
    key = Key::space;
  else if (sym >= SDLK_a && sym <= SDLK_z)
    key = letterKey(static_cast<char>(sym));
  // Other held keys do repeat: a held left arrow gives further presses with the repeat flag set,
  // while a held Esc gives one.
  if (key == Key::none || (key == Key::escape && e.repeat)) return std::nullopt;
  const SDL_Keymod mods = static_cast<SDL_Keymod>(e.keysym.mod);
  return KeyPress{key, (mods & KMOD_CTRL) != 0, (mods & KMOD_SHIFT) != 0, e.repeat != 0};
}

}  // namespace

// Takes the smallest of 1 and the two ratios, so the tighter side decides: 540 x 960 on a usable
// 1000 x 480 gives a scale of 0.5 and a window of 270 x 480. An unknown usable area (0) keeps the
// requested size. The requested sides must be above zero, as they are divisors.
void fitWindowSize(int requestedW, int requestedH, int usableW, int usableH, int& w, int& h) {
  float scale = 1.0f;
  if (usableW > 0 && usableH > 0)
    scale = std::min({1.0f, static_cast<float>(usableW) / static_cast<float>(requestedW),
                      static_cast<float>(usableH) / static_cast<float>(requestedH)});
  w = std::max(1, static_cast<int>(std::floor(static_cast<float>(requestedW) * scale)));
  h = std::max(1, static_cast<int>(std::floor(static_cast<float>(requestedH) * scale)));
}

namespace {

// The display's refresh period, a 60 Hz one when the display does not say.
double refreshPeriod(SDL_Window* window) {
  SDL_DisplayMode mode{};
  // SDL reports a refresh rate of 0 when it does not know it, which would otherwise be a division
  // by zero.
  if (window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
    return 1.0 / mode.refresh_rate;
  return 1.0 / 60;
}

}  // namespace

// pacer_ reads the window through sdl_, since the parameter has been moved from; this relies on
// sdl_ being declared before pacer_.
WindowHost::WindowHost(std::unique_ptr<Sdl> sdl)
    : Host(std::make_unique<World>()), sdl_(std::move(sdl)), pacer_(refreshPeriod(sdl_->window)) {}

WindowHost::~WindowHost() {
  // The world and the device go before the renderer they draw with.
  world_.reset();
  // These are inherited members, which would otherwise be destroyed after sdl_, a member of this
  // class, had already closed the renderer and the window.
  gui_.reset();
  device_.reset();
}

std::unique_ptr<WindowHost> WindowHost::create(const HostOptions& options, std::string& error,
                                               const AppInfo& app) {
  // Fingers stay fingers: no mouse events made up from touches, no touches from the mouse.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Must come before SDL_InitSubSystem, because SDL reads the class name from the environment as
  // its video starts.
  nameWindowClass(app.desktopId);
  auto sdl = std::make_unique<Sdl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError() +
            " (is a display there? --headless runs without one)";
    return nullptr;
  }
  sdl->initialised = true;
  // Without a display SDL falls back to drivers that draw nowhere; a window nobody sees would
  // run on unseen, so those serve only a run that asked for them by name.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy")) {
    error =
        "cannot open a window: no display was found (is a display there? --headless runs "
        "without one)";
    return nullptr;
  }

  const int reqW = options.width > 0 ? options.width : kDefaultWidth;
  const int reqH = options.height > 0 ? options.height : kDefaultHeight;
  SDL_Rect usable{0, 0, 0, 0};
  // On failure the area stays zero, which fitWindowSize takes as no limit.
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  int w = reqW, h = reqH;
  // A little room for the title bar and borders.
  fitWindowSize(reqW, reqH, usable.w, usable.h * 94 / 100, w, h);

  sdl->window =
      SDL_CreateWindow(app.productName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                       h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  // A third of the default size each way, so the smallest window has the same 9:16 shape.
  SDL_SetWindowMinimumSize(sdl->window, 180, 320);
  sdl->renderer = createWindowRenderer(sdl->window);
  // Both raw pointers are copied out now because sdl is moved into the host below and is null
  // afterwards.
  SDL_Renderer* renderer = sdl->renderer;
  SDL_Window* window = sdl->window;
  std::unique_ptr<WindowHost> host(new WindowHost(std::move(sdl)));
  // Needed before the device is made: the software device takes its size from the world's screen.
  host->syncScreenSize();
  std::unique_ptr<RenderDevice> device;
  if (renderer) {
    device = std::make_unique<RenderDevice>(renderer);
  } else {
    // The callback shares ownership of the surface, which therefore lives as long as any copy of
    // the callback does.
    auto surface = std::make_shared<WindowSurface>(window);
    device = RenderDevice::createSoftware(
        host->world().screenWidth(), host->world().screenHeight(),
        [surface](const uint32_t* px, int pw, int ph) { surface->show(px, pw, ph); });
  }
  if (!device) {
    error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  if (auto err = host->start(options, app, !options.script.empty(), std::move(device))) {
    error = *err;
    return nullptr;
  }
  // A missing icon does not stop the start: the result is ignored. The loaded texture need only
  // last for this call, as SDL copies the pixels.
  if (!app.windowIcon.empty())
    setWindowIcon(host->sdl_->window,
                  host->services().resources().loadTexture(app.windowIcon).get());
  host->device().setDrawOnlyChanges(true);
  host->setFileDropHandler(
      [drops = &host->services().fileDrops()](const std::string& path) { drops->push(path); });
  return host;
}

void WindowHost::syncScreenSize() {
  int w = 0, h = 0;
  // Both calls give pixels, not window points: on a display with two pixels a point, a 540 x 960
  // window has a 1080 x 1920 screen.
  if (sdl_->renderer) {
    if (SDL_GetRendererOutputSize(sdl_->renderer, &w, &h) != 0) return;
  } else {
    SDL_GetWindowSizeInPixels(sdl_->window, &w, &h);
  }
  // A size of zero is ignored, and the world keeps its last usable one.
  if (w > 0 && h > 0) world_->setScreenSize(w, h);
}

// Scales by pixels per point and turns y over, as SDL counts it from the top. With a 540 x 960
// window and a 1080 x 1920 screen, the point (100, 200) becomes (200, 1520).
Vec2 WindowHost::toScreen(float x, float y) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(sdl_->window, &ww, &wh);
  const float sx = ww > 0 ? static_cast<float>(world_->screenWidth()) / static_cast<float>(ww) : 1;
  const float sy = wh > 0 ? static_cast<float>(world_->screenHeight()) / static_cast<float>(wh) : 1;
  return {x * sx, static_cast<float>(world_->screenHeight()) - y * sy};
}

void WindowHost::handleEvent(const SDL_Event& e) {
  const auto w = static_cast<float>(world_->screenWidth());
  const auto h = static_cast<float>(world_->screenHeight());
  // Set for every event, even one the switch ignores, so each of them counts as input for the
  // pacer.
  eventSeen_ = true;
  switch (e.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncScreenSize();
      // What the window showed is gone or out of date: the next frame draws whatever changed.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_RESTORED)
        device_->requestDraw();
      // The release may go to another window, which would leave a pointer held here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.cancelAll();
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
        services_.appControl().setHidden(true);
      if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
        services_.appControl().setHidden(false);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      // The GPU lost what the kept layers held.
      if (device_) device_->forgetKeptPixels();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer_.mouseDown(
            toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
        pointer_.mouseUp(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer_.mouseMove(
            toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_FINGERDOWN:
      // SDL gives finger positions as fractions of the window from its upper left, so toScreen
      // does not fit: on a screen 1920 high, y 0.25 becomes 1440.
      pointer_.fingerDown(e.tfinger.fingerId, {e.tfinger.x * w, (1 - e.tfinger.y) * h});
      break;
    case SDL_FINGERMOTION:
      pointer_.fingerMove(e.tfinger.fingerId, {e.tfinger.x * w, (1 - e.tfinger.y) * h});
      break;
    case SDL_FINGERUP:
      pointer_.fingerUp(e.tfinger.fingerId, {e.tfinger.x * w, (1 - e.tfinger.y) * h});
      break;
    case SDL_KEYDOWN:
      if (const std::optional<KeyPress> k = keyPress(e.key)) pointer_.keyDown(*k);
      break;
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        // A flipped wheel reports its values reversed; the sign change gives both kinds the same
        // meaning.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        pointer_.wheel(
            {e.wheel.preciseX * flip, e.wheel.preciseY * flip},
            toScreen(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
            (SDL_GetModState() & KMOD_CTRL) != 0);
      }
      break;
    case SDL_DROPFILE:
      if (e.drop.file) {
        const std::string path = e.drop.file;
        // SDL 2 leaves this string to the receiver, so it is copied first and freed even when no
        // handler is set.
        SDL_free(e.drop.file);
        if (onFileDropped_) onFileDropped_(path);
      }
      break;
    default:
      break;
  }
}

void WindowHost::pumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handleEvent(e);
}

void WindowHost::beforeScriptedFrame() {
  // The script owns the pointer; the window still closes and resizes.
  pumpEvents();
  // Passes a closed window on as a quit of the app, because closed_ is otherwise read by loopOnce
  // and not by a script.
  if (closed_) services_.appControl().quit();
}

// Reads the same clock as the time given to frameRan in loopOnce, so the pacer can compare the
// two.
double WindowHost::seconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool WindowHost::loopOnce() {
  pumpEvents();
  if (closed_ || quitRequested()) return false;
  if (SDL_GetWindowFlags(sdl_->window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) {
    // Nothing shows: wait for the window to come back.
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 100)) handleEvent(e);
    // The first frame after the window comes back then takes the fixed frame time instead of the
    // whole time it was hidden.
    lastTick_ = 0;
    return !closed_;
  }
  const double wait = pacer_.waitBefore(seconds(), eventSeen_);
  if (wait > 0) {
    SDL_Event e;
    // Rounded up so the wait does not end before the frame is due: 4.2 ms becomes 5. At least 1,
    // since a timeout of 0 would not wait.
    const int ms = std::max(1, static_cast<int>(std::ceil(wait * 1000)));
    // An event cuts the wait short; the next pass waits out the refresh that is left.
    if (SDL_WaitEventTimeout(&e, ms)) {
      handleEvent(e);
      // No frame runs in this pass; eventSeen_ stays set, so the next call to waitBefore learns of
      // the event.
      return !closed_;
    }
  }
  // Taken once, before the frame, for both the elapsed time and the pacer, so the frame's own
  // running time counts towards the next dt. A gap of 2.5 s is cut to 0.1 s.
  const Uint64 now = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  // The first frame, and a stall (a dragged window, a debugger), count as one frame at most.
  const float dt =
      lastTick_ == 0
          ? kFixedFrameTime
          : std::clamp(static_cast<float>(static_cast<double>(now - lastTick_) / freq), 0.0f, 0.1f);
  lastTick_ = now;
  // Saved and cleared before the frame, so that the pacer hears of this input below and later
  // events count for the next frame.
  const bool input = eventSeen_;
  eventSeen_ = false;
  // Compared after the frame to tell whether it really drew something.
  const uint64_t drawn = device_->framesDrawn();
  services_.beginFrame();
  world_->input() = pointer_.nextFrame();
  world_->runFrame(dt);
  // Work finishing in the background keeps frames coming until what follows it has run.
  const bool followedUp = services_.endFrame();
  const bool busy = followedUp || !services_.jobs().idle();
  // Input, unfinished work or a changed picture each count as activity; idleFor adds what the
  // world itself says about waiting.
  pacer_.frameRan(static_cast<double>(now) / freq, input || busy || device_->framesDrawn() != drawn,
                  world_->idleFor());
  // A quit asked for during the frame ends the loop now, without another wait.
  return !quitRequested();
}

// The empty body is enough because loopOnce does its own waiting. A closed window and an app quit
// both end with exit code 0.
int WindowHost::runOwnLoop() {
  while (loopOnce()) {
  }
  return 0;
}

}  // namespace tv
