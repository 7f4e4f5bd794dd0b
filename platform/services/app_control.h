// The app's own life: quitting.
#pragma once

#include <functional>

namespace tv {

class AppControl {
 public:
  virtual ~AppControl() = default;
  // Ends the app after the current frame.
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
  // Runs once when the app ends, however it was asked to (a quit, the window closed, a
  // termination signal, the end of a script), before anything of the scene goes: what must
  // be kept is written then.
  virtual void whenQuitting(std::function<void()> handler) = 0;
};

}  // namespace tv
