// The app's entry: parses the command line, makes the host (a window, or headless), lets the
// app register its scenes, and runs the first one.
#pragma once

#include <functional>
#include <string>

#include "platform/host/app_info.h"

namespace tv {

class World;

// Exit status: 0 done, 1 the app could not start or a file could not be written, 2 a bad
// command line or script.
int runHost(int argc, char** argv, const AppInfo& app,
            const std::function<void(World&)>& registerScenes, const std::string& firstScene);

}  // namespace tv
