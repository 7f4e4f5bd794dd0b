// The host without a window: SDL's software renderer, drawing only the frames that need
// pixels, fixed 1/60 s frames. Without a script it runs the first frame and ends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/host/host.h"

namespace tv {

class HeadlessHost : public Host {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  // nullptr with the reason in error when something the app needs is missing.
  static std::unique_ptr<HeadlessHost> create(const HostOptions& options, std::string& error,
                                              const AppInfo& app = {});

 private:
  using Host::Host;
  int runOwnLoop() override;
};

}  // namespace tv
