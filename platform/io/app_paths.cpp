#include "platform/io/app_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace tv {

namespace {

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
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return std::filesystem::temp_directory_path();
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs; empty when absent.
std::filesystem::path picturesFromUserDirs(const std::filesystem::path& home) {
  std::filesystem::path config = absoluteEnv("XDG_CONFIG_HOME");
  if (config.empty()) config = home / ".config";
  std::ifstream in(config / "user-dirs.dirs");
  const std::string key = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      const std::string rest = value.substr(5);
      if (rest.empty()) return home;
      if (rest.front() == '/') return home / rest.substr(1);
      return {};
    }
    if (std::filesystem::path(value).is_absolute()) return value;
  }
  return {};
}

}  // namespace

std::string productName() {
  return "Tarvik";
}

std::filesystem::path dataDir() {
  std::filesystem::path base = absoluteEnv("XDG_DATA_HOME");
  if (base.empty()) base = homeDir() / ".local" / "share";
  std::filesystem::path dir = base / productName();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) logError("dataDir: cannot create '" + dir.string() + "': " + ec.message());
  return dir;
}

std::filesystem::path picturesDir() {
  if (std::filesystem::path p = absoluteEnv("XDG_PICTURES_DIR"); !p.empty()) return p;
  const std::filesystem::path home = homeDir();
  if (std::filesystem::path p = picturesFromUserDirs(home); !p.empty()) return p;
  return home / "Pictures";
}

std::string languageOfLocale(const std::string& locale) {
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  const bool twoLetters = locale.size() >= 2 && isLetter(locale[0]) && isLetter(locale[1]) &&
                          (locale.size() == 2 || !isLetter(locale[2]));
  if (!twoLetters) return "en";  // C, POSIX, C.UTF-8 and anything unexpected
  std::string code = locale.substr(0, 2);
  for (char& c : code)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return code;
}

std::string systemLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string v = env(name);
    if (!v.empty()) return languageOfLocale(v);
  }
  return "en";
}

AppPaths AppPaths::fromEnvironment() {
  return {tv::dataDir(), tv::picturesDir(), tv::systemLanguage()};
}

}  // namespace tv
