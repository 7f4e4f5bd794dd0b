// The installed app as a user meets it: the files the desktop reads, valid; the program run
// from a folder of the user's (one it cannot write to), with a home that has no Pictures
// folder yet; the launcher's command line opening the file a file manager hands it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "install_fixture.h"
#include "platform/io/image_loader.h"
#include "platform/io/png_codec.h"

namespace tv::testing_support {
namespace {

// gtest builds a new fixture object for each test, so each test has its own install and cannot
// disturb another's. The app member is constructed before SetUp runs, so the install has already
// been attempted when the test is skipped or failed.
class Installed : public testing::Test {
 protected:
  void SetUp() override {
    // An incomplete build skips the test, while a failed install of a complete build is a failure.
    if (!fs::exists(kBuildDir / "tarvik") || !fs::exists(kBuildDir / "icons"))
      GTEST_SKIP() << "build everything first (cmake --build --preset default)";
    ASSERT_TRUE(app.ok()) << app.why();
  }
  fs::path desktopFile() const { return app.share() / "applications" / (kDesktopId + ".desktop"); }
  fs::path metainfoFile() const {
    return app.share() / "metainfo" / (kDesktopId + ".metainfo.xml");
  }
  // A picture the user cannot change, in the folder `dir`.
  fs::path photo(const fs::path& dir, const std::string& name) const {
    Texture2D t(120, 90);
    // The colours form a gradient that fits a byte: x * 2 reaches 238 at x = 119 and y * 2 reaches
    // 178 at y = 89.
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x)
        t.setPixel32(x, y, {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 90, 255});
    const fs::path file = dir / name;
    const auto png = encodePng(t);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is returned.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
    return file;
  }
  nlohmann::json readJson(const fs::path& file) const {
    // With exceptions off, a missing or malformed file gives a discarded value instead of a parse
    // exception.
    return nlohmann::json::parse(readText(file), nullptr, false);
  }

  InstalledApp app;
};

TEST_F(Installed, TheDesktopFindsEveryFileItLooksFor) {
  for (const std::string& rel :
       std::vector<std::string>{"bin/tarvik", "share/tarvik/resources/lang/english.txt",
                                "share/tarvik/resources/UI/app_icon.png",
                                "share/icons/hicolor/48x48/apps/" + kDesktopId + ".png",
                                "share/icons/hicolor/scalable/apps/" + kDesktopId + ".svg",
                                "share/man/man1/tarvik.1.gz", "share/doc/tarvik/copyright"})
    EXPECT_TRUE(fs::is_regular_file(app.prefix() / rel)) << rel;
  // The folder name and the real pixel size have to agree: 48x48 must hold a picture 48 wide and
  // 48 high. The load is asserted because the next lines dereference the icon.
  for (const int side : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string size = std::to_string(side) + "x" + std::to_string(side);
    const TexturePtr icon =
        loadImageFile(app.share() / "icons/hicolor" / size / "apps" / (kDesktopId + ".png"));
    ASSERT_TRUE(icon) << size;
    EXPECT_EQ(icon->width(), side);
    EXPECT_EQ(icon->height(), side);
  }
  // The build's own marks stay in the build.
  for (const auto& e : fs::recursive_directory_iterator(app.prefix()))
    EXPECT_NE(e.path().filename().string()[0], '.') << e.path();

  const std::string entry = readText(desktopFile());
  // A needle ending in a newline fixes the end of the value, so extra arguments after %f would
  // fail. The Comment needles have no newline and ask only that the key is there, whatever its
  // text.
  for (const char* line :
       {"Exec=tarvik %f\n", "MimeType=image/png;image/jpeg;image/webp;image/gif;image/bmp;\n",
        "Categories=Graphics;2DGraphics;RasterGraphics;\n",
        "Comment=", "Comment[vi]=", "Comment[ja]=", "Comment[id]="})
    EXPECT_NE(entry.find(line), std::string::npos) << line;
  EXPECT_NE(entry.find("Icon=" + kDesktopId + "\n"), std::string::npos);
  // The window's class ties the window to this launcher in the task bar.
  EXPECT_NE(entry.find("StartupWMClass=" + kDesktopId + "\n"), std::string::npos);
}

TEST_F(Installed, TheLauncherAndTheMetainfoPassTheirValidators) {
  // A validator that is not installed fails the test rather than skipping it.
  ASSERT_TRUE(fs::exists("/usr/bin/desktop-file-validate")) << "run ./scripts/setup";
  ASSERT_TRUE(fs::exists("/usr/bin/appstreamcli")) << "run ./scripts/setup";
  const RunResult desktop =
      runProgram({"/usr/bin/desktop-file-validate", desktopFile().string()}, {}, app.root());
  EXPECT_EQ(desktop.status, 0) << desktop.out << desktop.err;
  // The validator can print warnings and still exit with 0, so the output has to be empty as well.
  EXPECT_EQ(desktop.out + desktop.err, "");
  const RunResult meta = runProgram(
      {"/usr/bin/appstreamcli", "validate", "--no-net", "--pedantic", metainfoFile().string()}, {},
      app.root());
  // The first and last newline share a position when the output has just one line; with no newline
  // both searches give npos, which also passes.
  EXPECT_EQ(meta.status, 0) << meta.out << meta.err;
  // Pedantic notes are printed even when it passes; there must be none.
  EXPECT_EQ(meta.out.find("\n"), meta.out.rfind("\n")) << meta.out;
}

TEST_F(Installed, RunsFromAFolderTheUserCannotWriteToWithAHomeWithoutPictures) {
  const fs::path home = app.userFolder("home");
  // The dump is written by the program itself, so its folder must belong to the account the
  // program runs under.
  const fs::path out = app.userFolder("out");
  const fs::path here = app.root() / "read only";
  fs::create_directories(here);
  photo(here, "garden photo.png");
  // Relative paths are the user's: the script and the picture are found in `here`.
  std::ofstream(here / "save.txt") << "frames 2\n"
                                      "tap buttonSelectImage\n"
                                      "pick garden photo.png\n"
                                      "frames 3\n"
                                      "tap buttonSave\n"
                                      "frames 2\n"
                                      "tap buttonSaveDisk\n"
                                      "tap buttonOkPopup\n"
                                      "frames 3\n"
                                      "dump "
                                   << (out / "state.json").string() << "\n";
  // Write permission goes only after the picture and the script are in place, as a tester who is
  // not root could no longer create them. In that case the program runs as the folder's owner, and
  // these bits are what keep it from writing.
  fs::permissions(here, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  const RunResult r = app.runAsUser({app.program().string(), "--headless", "--script", "save.txt"},
                                    here, {{"HOME", home.string()}});
  ASSERT_EQ(r.status, 0) << r.err;

  const nlohmann::json state = readJson(out / "state.json");
  // The size is asserted first because the next statement takes element 0. That entry is a file
  // name relative to Pictures/Tarvik in the home folder.
  ASSERT_EQ(state["state"]["album"].size(), 1u) << state["state"];
  const fs::path saved =
      home / "Pictures" / "Tarvik" / state["state"]["album"][0].get<std::string>();
  // Decoding the file shows that a whole picture was saved, which its mere existence would not.
  const TexturePtr picture = loadImageFile(saved);
  ASSERT_TRUE(picture) << saved;
  EXPECT_GT(picture->width(), 0);
  // runAsUser removes XDG_DATA_HOME, so the data folder falls back to .local/share under the HOME
  // given above.
  EXPECT_TRUE(fs::is_directory(home / ".local/share/Tarvik"));
  // Nothing was left in the folder it ran from.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(here)) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so the names are sorted before the comparison.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"garden photo.png", "save.txt"}));
}

// What a file manager runs for "Open with Tarvik": the launcher's Exec line, found on PATH,
// with %f replaced by the file as one argument.
TEST_F(Installed, TheLauncherOpensTheFileItIsHanded) {
  const std::string entry = readText(desktopFile());
  // The leading newline ties the key to the start of a line, so a TryExec= entry would not match.
  const std::optional<std::string> exec = textAfter(entry, "\nExec=", '\n');
  ASSERT_TRUE(exec) << entry;
  std::vector<std::string> argv;
  // The line is split before %f is replaced, so a path with spaces, such as the picture's below,
  // stays a single argument.
  std::istringstream words(*exec);
  for (std::string w; words >> w;) argv.push_back(w);
  ASSERT_EQ(argv.size(), 2u);
  EXPECT_EQ(argv[0], "tarvik");
  EXPECT_EQ(argv[1], "%f");

  const fs::path home = app.userFolder("home");
  const fs::path out = app.userFolder("out");
  const fs::path picture = photo(out, "from the file manager.png");
  std::ofstream(out / "s.txt") << "frames 3\ndump " << (out / "state.json").string() << "\n";
  // Joining the bare name to the prefix's bin folder takes the place of the PATH search, so the
  // installed program is the one started.
  argv[0] = (app.prefix() / "bin" / argv[0]).string();
  argv[1] = picture.string();
  argv.insert(argv.end(), {"--headless", "--script", (out / "s.txt").string()});
  const RunResult r = app.runAsUser(argv, out, {{"HOME", home.string()}});
  ASSERT_EQ(r.status, 0) << r.err;

  const nlohmann::json state = readJson(out / "state.json");
  EXPECT_EQ(state["state"]["menuState"], "handleImage") << r.err;
  // The background is recognised by its sprite size, 120 by 90 as photo() draws it. An object
  // without a sprite yields null, which never equals that pair.
  bool shown = false;
  for (const auto& o : state["objects"])
    if (o["name"] == "mainBG" && o["activeInHierarchy"] == true &&
        o.value("sprite", nlohmann::json()) == nlohmann::json({120, 90}))
      shown = true;
  EXPECT_TRUE(shown) << "the handed picture is not the background";
}

TEST_F(Installed, TheProgramNamesItselfAndItsVersion) {
  const RunResult version = runProgram({app.program().string(), "--version"}, {}, app.root());
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "tarvik " + kVersion + "\n");
  const RunResult help = runProgram({app.program().string(), "--help"}, {}, app.root());
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the very start, so this is a prefix test: 0 on a
  // match, npos otherwise.
  EXPECT_EQ(help.out.rfind("usage: tarvik [", 0), 0u) << help.out;
  // The program is started by its full path, yet the help must not show the install prefix.
  EXPECT_EQ(help.out.find(app.prefix().string()), std::string::npos) << help.out;
}

}  // namespace
}  // namespace tv::testing_support
