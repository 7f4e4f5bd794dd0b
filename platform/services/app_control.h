// The app's own life: quitting.
#pragma once

namespace tv {

class AppControl {
 public:
  virtual ~AppControl() = default;
  // Ends the app after the current frame.
  virtual void quit() = 0;
  virtual bool quitRequested() const = 0;
};

}  // namespace tv
