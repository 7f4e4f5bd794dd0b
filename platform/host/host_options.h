// The command line of the app:
//   tarvik [--headless] [--size WxH] [--script FILE] [--data-dir DIR] [--pictures-dir DIR]
//          [--resources DIR] [--system-language LOCALE] [--dev-toolbar]
//          [--camera-source FILE|DIR] [PICTURE]
//   tarvik --help | --version
// The host keeps the values; the app reads them through World::service<HostOptions>().
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tv {

struct HostOptions {
  bool headless = false;
  int width = 0, height = 0;  // 0: the host's default size
  std::string script;
  std::string dataDir;
  std::string picturesDir;
  std::string resourcesDir;
  std::string systemLanguage;  // a language code; overrides the locale's language when set
  bool devToolbar = false;
  std::string cameraSource;  // a picture, or a folder of pictures, filmed as the camera
  std::string picture;       // a picture to start with
  bool help = false;
  bool version = false;
};

struct ParsedOptions {
  std::optional<HostOptions> options;
  std::string error;  // why parsing failed, when options is empty
};

// Parses the arguments after the program name. Unknown options, missing or malformed
// values, and a second picture are errors.
ParsedOptions parseHostOptions(const std::vector<std::string>& args);
std::string usageText(const std::string& program);

}  // namespace tv
