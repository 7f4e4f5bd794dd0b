/*
 * Installs the finished build into a temporary folder with cmake and runs programs from it under
 * an unprivileged account. The constructor does the install and keeps the outcome, so ok() has to
 * be checked before the paths are used. userFolder and runAsUser branch on the same root check,
 * which keeps a folder's owner and the program's account the same.
 */
#include "install_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace tv::testing_support {

namespace {

// nobody:nogroup on Debian.
constexpr uid_t kNobody = 65534;

bool asRoot() {
  return ::geteuid() == 0;
}

}  // namespace

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::optional<std::string> textAfter(std::string_view text, std::string_view start, char end) {
  const size_t at = text.find(start);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view rest = text.substr(at + start.size());
  // Without a following end, find gives npos and substr(0, npos) keeps the whole rest.
  return std::string(rest.substr(0, rest.find(end)));
}

InstalledApp::InstalledApp() : folder_("install") {
  prefix_ = folder_.path() / "pre fix";
  const RunResult r =
      runProgram({TARVIK_CMAKE, "--install", kBuildDir.string(), "--prefix", prefix_.string()}, {},
                 folder_.path());
  ok_ = r.status == 0 && fs::exists(program());
  if (!ok_) why_ = "cmake --install failed (" + std::to_string(r.status) + "): " + r.err + r.out;
  // Others may read the prefix (the program runs as nobody under root).
  fs::permissions(folder_.path(), fs::perms::owner_all | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read |
                                      fs::perms::others_exec);
}

fs::path InstalledApp::userFolder(const std::string& name) const {
  const fs::path dir = folder_.path() / name;
  fs::create_directories(dir);
  if (asRoot() && ::chown(dir.c_str(), kNobody, kNobody) != 0)
    ADD_FAILURE() << "cannot hand " << dir << " to nobody";
  return dir;
}

RunResult InstalledApp::runAsUser(std::vector<std::string> argv, const fs::path& cwd,
                                  const std::map<std::string, std::string>& env) const {
  std::vector<std::string> full;
  // Root's supplementary groups are cleared too, since they could still grant access that the new
  // ids lack.
  if (asRoot())
    full = {"/usr/bin/setpriv", "--reuid=" + std::to_string(kNobody),
            "--regid=" + std::to_string(kNobody), "--clear-groups", "--"};
  // env runs last, after the environment is set up, so any of these three variables passed in env
  // is dropped as well.
  full.insert(full.end(), {"/usr/bin/env", "-u", "XDG_DATA_HOME", "-u", "XDG_PICTURES_DIR", "-u",
                           "XDG_CONFIG_HOME", "-C", cwd.string()});
  full.insert(full.end(), argv.begin(), argv.end());
  return runProgram(full, env, folder_.path());
}

}  // namespace tv::testing_support
