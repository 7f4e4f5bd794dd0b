// scripts/setup against stand-ins for apt-get (and dpkg-query, to make a package missing):
// a second run on a machine that has everything installs nothing; a missing package is
// installed alone, after waiting for another package manager's lock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "install_fixture.h"

namespace tv::testing_support {
namespace {

const fs::path kSetup = fs::path(TARVIK_SOURCE_DIR) / "scripts" / "setup";

class Setup : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bin());
    // Every call is logged; the package lists are locked at the first update.
    tool("apt-get", "echo \"apt-get $*\" >> '" + log().string() +
                        "'\n"
                        "if [ \"$1\" = update ] && [ ! -e '" +
                        (dir.path() / "locked-once").string() +
                        "' ]; then\n"
                        "  touch '" +
                        (dir.path() / "locked-once").string() +
                        "'\n"
                        "  echo 'E: Could not get lock /var/lib/apt/lists/lock. It is held by "
                        "process 1 (apt-get)' >&2\n"
                        "  exit 100\n"
                        "fi\n");
    tool("sudo", "exec \"$@\"\n");
  }
  fs::path bin() const { return dir.path() / "bin"; }
  fs::path log() const { return dir.path() / "apt.log"; }
  void tool(const std::string& name, const std::string& body) {
    const fs::path file = bin() / name;
    std::ofstream(file) << "#!/bin/sh\n" << body;
    ::chmod(file.c_str(), 0755);
  }
  RunResult setup() {
    const char* path = std::getenv("PATH");
    return runProgram({"/bin/bash", kSetup.string()},
                      {{"PATH", bin().string() + ":" + (path ? path : "/usr/bin:/bin")}},
                      dir.path());
  }
  TempFolder dir{"setup"};
};

TEST_F(Setup, ASecondRunInstallsNothing) {
  const RunResult r = setup();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "setup: all packages present\n") << "missing packages: run ./scripts/setup";
  EXPECT_FALSE(fs::exists(log())) << readText(log());
}

TEST_F(Setup, InstallsOnlyWhatIsMissingOnceTheLockIsFree) {
  tool("dpkg-query",
       "for last; do :; done\n"
       "[ \"$last\" = file ] && exit 1\n"
       "exec /usr/bin/dpkg-query \"$@\"\n");
  const RunResult r = setup();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("waiting for another package manager"), std::string::npos) << r.out;
  EXPECT_EQ(readText(log()),
            "apt-get update -qq\n"
            "apt-get update -qq\n"
            "apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends file\n");
}

}  // namespace
}  // namespace tv::testing_support
