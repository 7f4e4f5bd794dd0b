// The app's own life: quitting, and its window hidden and shown.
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
  // Runs each time the app's window is hidden (minimised, or taken off the screen) or shown
  // again, with hidden true or false, on the main thread between frames (which do not run
  // while it is hidden). An app without a window is never hidden.
  virtual void whenHidden(std::function<void(bool hidden)> handler) = 0;
};

}  // namespace tv
