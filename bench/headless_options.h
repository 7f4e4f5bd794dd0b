// Options for a headless host of the build tree's program, its files kept in one folder.
#pragma once

#include <filesystem>
#include <string>

#include "platform/host/host_options.h"

namespace tarvik_bench {

// Resources from the build, the data folder and the album under `dir`; `language` empty
// leaves the locale's language.
inline tv::HostOptions headlessOptions(const std::filesystem::path& dir,
                                       const std::string& language = {}) {
  tv::HostOptions o;
  o.headless = true;
  o.resourcesDir = std::string(TARVIK_BINARY_DIR) + "/resources";
  o.dataDir = (dir / "data").string();
  o.picturesDir = (dir / "pictures").string();
  o.systemLanguage = language;
  return o;
}

}  // namespace tarvik_bench
