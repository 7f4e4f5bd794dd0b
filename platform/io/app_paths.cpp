/*
 * Works out where a program keeps its data and pictures, and which language to use, from the
 * user's environment. Each answer is a chain of fallbacks: environment variables first, then for
 * pictures the user's own configuration file, then conventional folders under the home directory.
 * Values that are missing or unusable move the search on to the next source. The locale helpers
 * work on the text of the name alone and do not ask whether the locale is installed.
 */
#include "platform/io/app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/io/file_io.h"

namespace tv {

namespace {

// Unset and empty variables look the same to callers.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An XDG variable counts only when it holds an absolute path.
std::filesystem::path absoluteEnv(const char* name) {
  std::filesystem::path p = env(name);
  return p.is_absolute() ? p : std::filesystem::path();
}

std::filesystem::path homeDir() {
  if (std::filesystem::path h = absoluteEnv("HOME"); !h.empty()) return h;
  // No HOME (started by a service manager): ask the password database.
  std::vector<char> buf(16384);
  passwd pw{};
  passwd* found = nullptr;
  // pw_dir points into buf, so it is turned into a path before buf goes away.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return std::filesystem::temp_directory_path();
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs; empty when absent.
std::filesystem::path picturesFromUserDirs(const std::filesystem::path& home) {
  std::filesystem::path config = absoluteEnv("XDG_CONFIG_HOME");
  if (config.empty()) config = home / ".config";
  // A small text file; anything else there (a pipe, a huge file) is not it.
  const FileRead file = readRegularFile(config / "user-dirs.dirs", 1 << 20);
  if (!file.bytes) return {};
  std::istringstream in(std::string(file.bytes->begin(), file.bytes->end()));
  const std::string key = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    // The key must start the line, so commented-out entries are passed over.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      const std::string rest = value.substr(5);
      if (rest.empty()) return home;
      // The slash is dropped because joining an absolute path would replace home: "$HOME/Pictures"
      // leaves "/Pictures", joined as "Pictures". Text such as "$HOMEX" names another variable and
      // gives no folder.
      if (rest.front() == '/') return home / rest.substr(1);
      return {};
    }
    // A relative value is skipped, and a later line may still supply the folder.
    if (std::filesystem::path(value).is_absolute()) return value;
  }
  return {};
}

}  // namespace

std::filesystem::path dataDir(const std::string& productName) {
  std::filesystem::path base = absoluteEnv("XDG_DATA_HOME");
  if (base.empty()) base = homeDir() / ".local" / "share";
  return base / productName;
}

std::filesystem::path picturesDir() {
  if (std::filesystem::path p = absoluteEnv("XDG_PICTURES_DIR"); !p.empty()) return p;
  const std::filesystem::path home = homeDir();
  if (std::filesystem::path p = picturesFromUserDirs(home); !p.empty()) return p;
  return home / "Pictures";
}

namespace {

// Plain ASCII ranges, so the answer does not depend on the current C locale.
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The length of the language code a locale name starts with (two or three letters), or 0.
size_t languageCodeLength(const std::string& locale) {
  size_t n = 0;
  while (n < locale.size() && isLetter(locale[n])) ++n;
  return n >= 2 && n <= 3 ? n : 0;
}

}  // namespace

bool isLocaleName(const std::string& locale) {
  // language[_TERRITORY][.codeset][@modifier], or C / POSIX with an optional codeset.
  if (locale.empty() || locale.size() > 64) return false;
  size_t i = languageCodeLength(locale);
  // "C" and "POSIX" have one and five letters, so they fail the language test and are recognised
  // here.
  if (i == 0) i = locale.rfind("POSIX", 0) == 0 ? 5 : (locale[0] == 'C' ? 1 : 0);
  if (i == 0) return false;
  auto word = [&](size_t from) {
    size_t j = from;
    while (j < locale.size() &&
           (isLetter(locale[j]) || (locale[j] >= '0' && locale[j] <= '9') || locale[j] == '-'))
      ++j;
    return j;
  };
  for (const char mark : {'_', '.', '@'}) {
    if (i < locale.size() && (locale[i] == mark || (mark == '_' && locale[i] == '-'))) {
      const size_t end = word(i + 1);
      // A mark with nothing after it, as in "de_", is refused.
      if (end == i + 1) return false;
      i = end;
    }
  }
  return i == locale.size();
}

std::string languageOfLocale(const std::string& locale) {
  const size_t n = languageCodeLength(locale);
  if (n == 0) return "en";  // C, POSIX, C.UTF-8 and anything unexpected
  std::string code = locale.substr(0, n);
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return code;
}

std::string systemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string v = env(name);
    // The first variable that is set decides, even when it names no language: LC_ALL=C gives "en"
    // whatever LANG holds.
    if (!v.empty()) return languageOfLocale(v);
  }
  return "en";
}

AppPaths AppPaths::fromEnvironment(const std::string& productName) {
  // An empty product name gives an empty data path, not the base folder shared by all programs.
  return {productName.empty() ? std::filesystem::path() : tv::dataDir(productName),
          tv::picturesDir(), tv::systemLanguage()};
}

}  // namespace tv
