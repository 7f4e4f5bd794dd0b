// Where the app keeps its data and finds the user's pictures, and the system language.
#pragma once

#include <filesystem>
#include <string>

namespace tv {

// The private data folder of the app called productName: $XDG_DATA_HOME/productName, else
// ~/.local/share/productName. Not created here: the host makes the one it runs with (which
// --data-dir may replace).
std::filesystem::path dataDir(const std::string& productName);
// The user's pictures folder: $XDG_PICTURES_DIR, else the entry of user-dirs.dirs, else
// ~/Pictures. Not created here.
std::filesystem::path picturesDir();
// Lower-case language code from LC_ALL, LC_MESSAGES or LANG (the first set);
// "en" when none is set or the locale is C/POSIX.
std::string systemLanguage();
// The language code of one locale name such as "ja_JP.UTF-8" (two or three letters, lower
// case); "en" for C, POSIX or anything that does not start with a language code.
std::string languageOfLocale(const std::string& locale);
// Whether a string has the form of a locale name as LANG holds it: "ja", "ja_JP",
// "en.UTF-8", "vi_VN.UTF-8", "fr_FR@euro", "pt-BR", "C", "C.UTF-8" or "POSIX".
bool isLocaleName(const std::string& locale);

// The folders and language the app runs with. The host starts from the environment and
// applies its command-line overrides.
struct AppPaths {
  std::filesystem::path dataDir;
  std::filesystem::path picturesDir;
  std::string systemLanguage;

  // With no product name, no data folder.
  static AppPaths fromEnvironment(const std::string& productName);
};

}  // namespace tv
