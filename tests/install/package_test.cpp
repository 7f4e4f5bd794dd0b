// The Debian package as apt gets it: its name, its dependencies and its files, and the
// program inside it finding its resources in the package's layout.
#include <gtest/gtest.h>

#include <sstream>

#include "install_fixture.h"

namespace tv::testing_support {
namespace {

// Gives the whole string back when there is no newline, because find then returns npos and substr
// takes everything. The output of dpkg ends in a newline, which would otherwise end up inside the
// package's file name.
std::string firstLine(const std::string& s) {
  return s.substr(0, s.find('\n'));
}

TEST(DebianPackage, NamedForAptWithItsDependenciesAndTheAppsFilesUnderUsr) {
  // Without a finished build there is nothing to pack, so the test is skipped and not counted as a
  // failure.
  if (!fs::exists(kBuildDir / "tarvik") || !fs::exists(kBuildDir / "icons"))
    GTEST_SKIP() << "build everything first (cmake --build --preset default)";
  TempFolder dir("deb");
  const RunResult pack =
      runProgram({TARVIK_CPACK, "--config", (kBuildDir / "CPackConfig.cmake").string(), "-B",
                  dir.path().string()},
                 {}, dir.path(), std::chrono::minutes(3));
  ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
  const RunResult arch = runProgram({"/usr/bin/dpkg", "--print-architecture"}, {}, dir.path());
  // With kVersion at 1.2.0 on an amd64 machine this is tarvik_1.2.0_amd64.deb, the name, version
  // and architecture joined by underscores.
  const fs::path deb = dir.path() / ("tarvik_" + kVersion + "_" + firstLine(arch.out) + ".deb");
  ASSERT_TRUE(fs::exists(deb)) << pack.out;

  const RunResult depends =
      runProgram({"/usr/bin/dpkg-deb", "-f", deb.string(), "Depends"}, {}, dir.path());
  ASSERT_EQ(depends.status, 0) << depends.err;
  // The libraries come from the program itself; the fonts it looks for are named.
  for (const char* p : {"libc6 (", "libsdl2-2.0-0 (", "libsdl2-ttf-2.0-0 (", "libpng16-16 (",
                        "libjpeg62-turbo (", "libgif7 (", "libwebp7 (", "libwebpdemux2 (",
                        "libv4l-0 (", "fonts-noto-cjk", "fonts-dejavu-core", "fonts-font-awesome"})
    EXPECT_NE(depends.out.find(p), std::string::npos) << p << " in " << depends.out;

  const RunResult list = runProgram({"/usr/bin/dpkg-deb", "-c", deb.string()}, {}, dir.path());
  ASSERT_EQ(list.status, 0) << list.err;
  // The path is the last column of each listed line, so the space before and the newline after it
  // make the match a whole path. A longer path that merely contains the wanted one does not count.
  for (const std::string& f : std::vector<std::string>{
           "./usr/bin/tarvik", "./usr/share/applications/" + kDesktopId + ".desktop",
           "./usr/share/metainfo/" + kDesktopId + ".metainfo.xml",
           "./usr/share/icons/hicolor/256x256/apps/" + kDesktopId + ".png",
           "./usr/share/icons/hicolor/scalable/apps/" + kDesktopId + ".svg",
           "./usr/share/man/man1/tarvik.1.gz", "./usr/share/doc/tarvik/copyright",
           "./usr/share/tarvik/resources/lang/japanese.txt"})
    EXPECT_NE(list.out.find(" " + f + "\n"), std::string::npos) << f;
  std::istringstream lines(list.out);
  for (std::string line; std::getline(lines, line);) {
    // The + 1 steps over the space so that path starts at "./". On a line without " ./" find gives
    // npos, the sum wraps to 0, and the whole line is kept and fails the next check.
    const std::string path = line.substr(line.find(" ./") + 1);
    // Only the package's root entry may stand outside ./usr/.
    EXPECT_EQ(path.rfind("./usr/", 0) == 0 || path == "./", true) << line;
    // Catches hidden files and folders at any depth. The "./" in front of each path does not
    // match, as its slash comes after the dot.
    EXPECT_EQ(path.find("/."), std::string::npos) << line;
  }

  // Unpacked anywhere, the program finds the resources the package put beside it.
  const fs::path root = dir.path() / "unpacked";
  // Extracting with -x installs nothing, so the test needs no root rights and leaves the system's
  // package database alone.
  ASSERT_EQ(
      runProgram({"/usr/bin/dpkg-deb", "-x", deb.string(), root.string()}, {}, dir.path()).status,
      0);
  // The data folder is put inside the temporary folder so that the run does not depend on the data
  // of whoever runs the test.
  const RunResult run = runProgram({(root / "usr/bin/tarvik").string(), "--headless", "--data-dir",
                                    (dir.path() / "data").string()},
                                   {}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace tv::testing_support
