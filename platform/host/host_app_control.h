// Quitting as the hosts see it: a request that ends the loop after the current frame.
#pragma once

#include "platform/services/app_control.h"

namespace tv {

class HostAppControl : public AppControl {
 public:
  void quit() override { requested_ = true; }
  bool quitRequested() const override { return requested_; }

 private:
  bool requested_ = false;
};

}  // namespace tv
