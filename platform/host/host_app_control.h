// Quitting as the hosts see it: a request that ends the loop after the current frame, and
// the handlers that run as the app ends; and the handlers of the window hidden and shown.
#pragma once

#include <csignal>
#include <functional>
#include <vector>

#include "platform/services/app_control.h"

namespace tv {

class HostAppControl : public AppControl {
 public:
  void quit() override { requested_ = true; }
  // Also true once a termination signal came (see catchTerminationSignals).
  bool quitRequested() const override { return requested_ || terminationSignalled(); }
  void whenQuitting(std::function<void()> handler) override {
    handlers_.push_back(std::move(handler));
  }
  // Runs the handlers once, in the order they were given; later calls do nothing.
  void runQuitHandlers();
  void whenHidden(std::function<void(bool hidden)> handler) override {
    hiddenHandlers_.push_back(std::move(handler));
  }
  // Runs the hidden handlers when the window's state changes (not for a repeated report).
  void setHidden(bool hidden);

  // SIGTERM, SIGINT and SIGHUP then ask the app to quit instead of killing it, so that it
  // ends as if asked. Only for hosts without an SDL event loop, which does the same itself.
  static void catchTerminationSignals();
  static bool terminationSignalled();

 private:
  bool requested_ = false;
  bool quitting_ = false;
  bool hidden_ = false;
  std::vector<std::function<void()>> handlers_;
  std::vector<std::function<void(bool)>> hiddenHandlers_;
};

}  // namespace tv
