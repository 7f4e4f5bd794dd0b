// The desktop host: a portrait window (9:16, 540 x 960 by default, scaled down to fit the
// display), resizable and high-DPI aware (the world's screen is the drawable size in
// pixels). The left mouse button or the first finger is the primary pointer, Esc is the back
// key, closing the window (or SIGINT/SIGTERM) quits, and dropped files go to the app.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/host/frame_pacer.h"
#include "platform/host/host.h"
#include "platform/host/pointer_tracker.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace tv {

class WindowHost : public Host {
 public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;

  static std::unique_ptr<WindowHost> create(const HostOptions& options, std::string& error,
                                            const AppInfo& app = {});
  ~WindowHost() override;

  // A file dropped on the window. By default it joins the FileDrops service.
  void setFileDropHandler(std::function<void(const std::string& path)> handler) {
    onFileDropped_ = std::move(handler);
  }
  // Handles one event as the loop would (tests push events through here).
  void handleEvent(const SDL_Event& e);
  bool closed() const { return closed_; }
  // One pass of the window's own loop: events, then, unless it waits (nothing changes and no
  // event comes), a frame of the elapsed time. False when the loop should end (the window
  // closed or the app quit).
  bool loopOnce();

 private:
  struct Sdl;
  explicit WindowHost(std::unique_ptr<Sdl> sdl);
  int runOwnLoop() override;
  void beforeScriptedFrame() override;
  void pumpEvents();
  void syncScreenSize();
  // Window points to screen pixels, origin lower left.
  Vec2 toScreen(float x, float y) const;

  std::unique_ptr<Sdl> sdl_;
  PointerTracker pointer_;
  std::function<void(const std::string&)> onFileDropped_;
  double seconds() const;

  bool closed_ = false;
  bool eventSeen_ = false;  // since the last frame
  uint64_t lastTick_ = 0;
  FramePacer pacer_;
};

// The window size for a requested size on a display: the requested shape, scaled down
// (never up) to fit the usable area.
void fitWindowSize(int requestedW, int requestedH, int usableW, int usableH, int& w, int& h);

}  // namespace tv
