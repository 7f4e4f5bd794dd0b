// The desktop's own open-file dialog for a picture: zenity or kdialog, whichever is on PATH,
// run as a separate program and watched without blocking the frame.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/desktop/desktop_child_process.h"

namespace tv {

class FileDialog {
 public:
  // Whether zenity or kdialog can be started.
  static bool available();

  // Opens the dialog in startDir; false (logged) when no dialog program can be started.
  bool open(const std::string& title, const std::filesystem::path& startDir);
  bool isOpen() const { return child_.has_value(); }
  // Nothing while the dialog is open; then the chosen file, or "" when it was cancelled.
  std::optional<std::string> poll();
  // Closes a dialog still open.
  void close();

 private:
  std::optional<ChildProcess> child_;
};

}  // namespace tv
