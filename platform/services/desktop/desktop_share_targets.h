// What the desktop can do with a shared picture, each a program started with an argument
// vector: open it in the default image viewer (xdg-open), mail it as an attachment
// (xdg-email), copy it to the clipboard (wl-copy on Wayland, xclip on X11), show its folder
// in the file manager (xdg-open). Only targets whose program is installed are offered.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tv {

class ServiceTexts;

struct ShareContent {
  std::string body;
  std::filesystem::path file;
  std::string link;
  std::string subject;
  std::string mime;
};

struct ShareTarget {
  std::string id;     // "view", "email", "clipboard", "folder"
  std::string label;  // in the app's language
  std::string icon;   // a Font Awesome glyph
  std::vector<std::string> argv;
  std::filesystem::path input;  // standard input, when the program reads the file from it
};

// The targets this machine has for content, labelled by texts (English where it is null).
std::vector<ShareTarget> findShareTargets(const ShareContent& content, const ServiceTexts* texts);

}  // namespace tv
