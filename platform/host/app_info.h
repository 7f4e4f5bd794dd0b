// What the app tells the host about itself, once, from main: its command and version, how
// its window is known to the desktop, and where and how to find its resources. The defaults
// ask for nothing (tests make hosts without an app).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

struct AppInfo {
  std::string command = "tarvik";  // the installed program's name, for --version
  std::string version;
  // The desktop's name for the app (its launcher's file name): the window's class, so that
  // the task bar shows the launcher's name and icon for the window.
  std::string desktopId;
  // The window's icon, a picture inside the resource folder; none when empty.
  std::string windowIcon;
  // Where an installed program's resources are, relative to the program's folder (bin/).
  // A build tree has them beside the program, in resources/.
  std::filesystem::path installedResources;
  // Entries (files or folders) of a resource folder, at least one of which must be there
  // for a folder to count as the app's resources. Empty: any folder counts.
  std::vector<std::string> resourceEntries;
};

}  // namespace tv
