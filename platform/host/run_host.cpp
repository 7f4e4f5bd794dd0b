/*
 * Takes the app from its arguments to a running host, and each stage that fails returns its exit
 * status before the next begins. A request for help or the version is answered before a host is
 * made.
 */
#include "platform/host/run_host.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/host/headless_host.h"
#include "platform/host/window_host.h"

namespace tv {

int runHost(int argc, char** argv, const AppInfo& app,
            const std::function<void(World&)>& registerScenes, const std::string& firstScene) {
  // Messages name the program as the user typed it, without its folder.
  std::string program =
      argc > 0 && argv[0] ? std::filesystem::path(argv[0]).filename().string() : std::string();
  if (program.empty()) program = app.command;
  // With argc 0 both ends are argv itself, so the list is empty rather than a reversed range.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const ParsedOptions parsed = parseHostOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(),
                 usageText(program).c_str());
    return 2;
  }
  const HostOptions& options = *parsed.options;
  if (options.help) {
    std::fputs(usageText(program).c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s %s\n", app.command.c_str(), app.version.c_str());
    return 0;
  }
  std::string error;
  std::unique_ptr<Host> host;
  if (options.headless)
    host = HeadlessHost::create(options, error, app);
  else
    host = WindowHost::create(options, error, app);
  if (!host) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    return 1;
  }
  // The scenes go into the host's world, so this comes after the host is made and before run gets
  // a scene by name.
  registerScenes(host->world());
  return host->run(firstScene);
}

}  // namespace tv
