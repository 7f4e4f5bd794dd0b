/*
 * Creates a host that draws without a window, at the size asked for or the default one, and steps
 * a single frame when there is no script.
 */
#include "platform/host/headless_host.h"

namespace tv {

std::unique_ptr<HeadlessHost> HeadlessHost::create(const HostOptions& options, std::string& error,
                                                   const AppInfo& app) {
  const int w = options.width > 0 ? options.width : kDefaultWidth;
  const int h = options.height > 0 ? options.height : kDefaultHeight;
  // Without SDL's event loop, a termination signal is turned into a quit here.
  if (!options.script.empty()) HostAppControl::catchTerminationSignals();
  // The constructor is not public, so make_unique could not call it.
  std::unique_ptr<HeadlessHost> host(new HeadlessHost(std::make_unique<World>()));
  // Set before start(), with the same w and h as the device gets.
  host->world().setScreenSize(w, h);
  if (auto err = host->start(options, app, true, RenderDevice::createHeadless(w, h))) {
    error = *err;
    return nullptr;
  }
  return host;
}

int HeadlessHost::runOwnLoop() {
  runFrame(InputState{});
  return 0;
}

}  // namespace tv
