// The build installed into a fresh prefix whose path holds a space, as `cmake --install`
// does it for a user, and the installed program run from outside the build.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_fixture.h"
#include "support/child_process.h"

namespace tv::testing_support {

namespace fs = std::filesystem;

inline const fs::path kBuildDir = TARVIK_BINARY_DIR;
inline const std::string kVersion = TARVIK_VERSION_TEXT;
inline const std::string kDesktopId = TARVIK_DESKTOP_ID;

// Reads a whole text file; empty when it cannot be read.
std::string readText(const fs::path& file);
// The text after the first occurrence of start, up to the next end (or the text's end when
// no end follows); none when start does not occur.
std::optional<std::string> textAfter(std::string_view text, std::string_view start, char end);

class InstalledApp {
 public:
  InstalledApp();
  // Whether the install ran and left the program in bin/; else why not.
  bool ok() const { return ok_; }
  const std::string& why() const { return why_; }

  const fs::path& root() const { return folder_.path(); }
  const fs::path& prefix() const { return prefix_; }
  fs::path program() const { return prefix_ / "bin" / "tarvik"; }
  fs::path share() const { return prefix_ / "share"; }

  // Runs argv (argv[0] a path) in the folder cwd, as a user who cannot write there: as
  // root, the program runs as nobody. env is added to the environment, the XDG folders are
  // taken out of it.
  RunResult runAsUser(std::vector<std::string> argv, const fs::path& cwd,
                      const std::map<std::string, std::string>& env) const;
  // A folder that the user the program runs as owns (writable for it).
  fs::path userFolder(const std::string& name) const;

 private:
  TempFolder folder_;
  fs::path prefix_;
  bool ok_ = false;
  std::string why_;
};

}  // namespace tv::testing_support
