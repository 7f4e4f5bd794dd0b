/*
 * Runs zenity or kdialog as a child process and turns what it prints into a file choice. open ends
 * any earlier dialog and starts a new one with its output captured; poll is then called until it
 * gives a value. That value comes out once, because poll drops child_ with it and isOpen turns
 * false.
 */
#include "platform/services/desktop/desktop_file_dialog.h"

#include <vector>

#include "platform/core/log.h"

namespace tv {

namespace {

constexpr const char* kPatterns = "*.png *.jpg *.jpeg *.gif *.bmp *.webp *.PNG *.JPG *.JPEG";
constexpr const char* kMimeTypes = "image/png image/jpeg image/gif image/bmp image/webp";

std::vector<std::string> dialogCommand(const std::string& title,
                                       const std::filesystem::path& startDir) {
  if (auto zenity = findOnPath("zenity")) {
    // The empty component adds a trailing slash, "/p" becoming "/p/", so zenity opens the folder
    // itself instead of selecting it inside its parent.
    return {zenity->string(), "--file-selection", "--title=" + title,
            "--filename=" + (startDir / "").string(),
            std::string("--file-filter=Pictures | ") + kPatterns};
  }
  if (auto kdialog = findOnPath("kdialog")) {
    return {kdialog->string(),   "--title",         title,
            "--getopenfilename", startDir.string(), kMimeTypes};
  }
  return {};
}

}  // namespace

bool FileDialog::available() {
  return findOnPath("zenity") || findOnPath("kdialog");
}

bool FileDialog::open(const std::string& title, const std::filesystem::path& startDir) {
  close();
  const std::vector<std::string> argv = dialogCommand(title, startDir);
  if (argv.empty()) {
    logWarning("no file dialog: neither zenity nor kdialog is installed");
    return false;
  }
  child_ = ChildProcess::start(argv, {.captureOutput = true});
  return child_.has_value();
}

std::optional<std::string> FileDialog::poll() {
  if (!child_ || !child_->poll()) return std::nullopt;
  // The output is copied before reset destroys it. Exit 0 with "/p/a b.png\n" gives "/p/a b.png";
  // another status gives "".
  std::string chosen = child_->exitStatus() == 0 ? child_->output() : std::string();
  child_.reset();
  // The dialog ends its answer with a line break; a file name may hold spaces.
  while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
  // Several lines would be several files; only one picture is asked for.
  if (chosen.find('\n') != std::string::npos) chosen = chosen.substr(0, chosen.find('\n'));
  return chosen;
}

void FileDialog::close() {
  if (child_) child_->terminate();
  child_.reset();
}

}  // namespace tv
