// What the app tells the host about itself, once, from main: its name, command and version,
// how its window is known to the desktop, where and how to find its resources, the house
// advert it shows and the camera its scripts' world points are seen through. The host
// keeps the platform free of these facts and provides them to the world (World::service).
// The defaults ask for nothing (tests make hosts without an app).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

struct AppInfo {
  // What people call the app: the window's title and the name of its data folder
  // ($XDG_DATA_HOME/NAME). Without one, a run needs --data-dir.
  std::string productName;
  std::string command;  // the installed program's name, for --version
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
  // The house advert the desktop's advert service shows.
  struct Advert {
    std::string art;       // its picture inside the resource folder; a plain card without
    std::string title;     // on the plain card
    std::string tagline;   // where the app's texts have none of their own
    std::string clickUrl;  // opened when the card is tapped; empty leaves the card inert
  } advert;
  // The camera (an object's name) through which a script's world points are seen: wdown,
  // wmove. Without one, those commands are refused.
  std::string mainCamera;
};

}  // namespace tv
