// The real program, run headless from scripts as a user or CI would.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "host_fixture.h"
#include "platform/io/image_loader.h"
#include "support/child_process.h"

namespace tv {
namespace {

using testing_support::runProgram;
using testing_support::RunResult;
using testing_support::TempFolder;

using testing_support::kProgram;
using testing_support::kResources;

// Each test starts the built program as a child process with a temporary folder of its own, then
// judges it from outside by exit status, printed text and the files it left. writeScript puts the
// script in s.txt, and run adds the resource, data and picture folders before the test's own
// options. Tests that need other folders or another environment call runProgram with the whole
// argument list. In these tests status 0 is a completed run, 1 a start that was refused, and 2 a
// bad command line or script.
class AppBinary : public testing::Test {
 protected:
  // Without the program or its resources the tests are skipped, not failed: a skip in SetUp keeps
  // the test body from running.
  void SetUp() override {
    if (!std::filesystem::exists(kProgram) || !std::filesystem::is_directory(kResources))
      GTEST_SKIP() << "build the tarvik program and its resources first";
  }
  std::string at(const char* name) const { return (dir.path() / name).string(); }
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the program reads it.
  void writeScript(const std::string& text) { std::ofstream(at("s.txt")) << text; }
  RunResult run(std::vector<std::string> args) {
    std::vector<std::string> argv{kProgram,   "--resources",    kResources,    "--data-dir",
                                  at("data"), "--pictures-dir", at("pictures")};
    argv.insert(argv.end(), args.begin(), args.end());
    return runProgram(argv, {{"SDL_VIDEODRIVER", "dummy"}}, dir.path());
  }
  TempFolder dir{"binary"};
};

TEST_F(AppBinary, ARunDumpsTheStartScreenAndDrawsIt) {
  writeScript("frames 3\ndump " + at("state.json") + "\nshot " + at("start.png") + "\n");
  const RunResult r = run({"--headless", "--script", at("s.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(at("state.json"));
  const nlohmann::json d = nlohmann::json::parse(in);
  // Three frames run before the dump and the dump adds none, so the counter reads 3.
  EXPECT_EQ(d["frame"], 3);
  EXPECT_EQ(d["screen"], nlohmann::json({1080, 1920}));
  std::map<std::string, nlohmann::json> byName;
  // emplace keeps the first object of a name, so a later one with the same name is not looked at.
  for (const auto& o : d["objects"]) byName.emplace(o["name"], o);
  for (const char* name : {"cameraMain", "cameraUI", "sceneSelectImage", "sceneHandleImage",
                           "sceneShowImage", "sceneTakePhoto", "hub", "title"})
    EXPECT_TRUE(byName.count(name)) << name;
  EXPECT_EQ(byName["title"]["text"], "Tarvik");
  EXPECT_EQ(byName["sceneSelectImage"]["activeInHierarchy"], true);
  EXPECT_EQ(byName["sceneHandleImage"]["activeInHierarchy"], false);

  TexturePtr shot = loadImageFile(at("start.png"));
  // The checks below dereference the picture, so a failed load has to end the test here.
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 1080);
  EXPECT_EQ(shot->height(), 1920);
  // Text and buttons, not an empty backdrop.
  EXPECT_GT(testing_support::edgePixels(*shot), 2000);
}

TEST_F(AppBinary, TheGivenFoldersAreTheOnlyOnesMade) {
  writeScript("frames 2\n");
  // HOME and the XDG data folder point at paths that do not exist yet, so a program that fell back
  // on a default place and created it would be noticed.
  const RunResult r =
      runProgram({kProgram, "--resources", kResources, "--data-dir", at("data"), "--pictures-dir",
                  at("pictures"), "--headless", "--script", at("s.txt")},
                 {{"SDL_VIDEODRIVER", "dummy"}, {"HOME", at("home")}, {"XDG_DATA_HOME", at("xdg")}},
                 dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(at("data")));
  EXPECT_FALSE(std::filesystem::exists(at("xdg")));
  EXPECT_FALSE(std::filesystem::exists(at("home")));
}

TEST_F(AppBinary, SettingsAndLanguageFilesThatArePipesDoNotHangTheStart) {
  namespace fs = std::filesystem;
  // The resources as built, but the English texts a pipe; the stored settings a pipe too.
  const fs::path res = at("resources");
  fs::create_directories(res / "lang");
  // lang is left out of the links and made as a real folder, because through a link the pipe would
  // have to be made among the built resources themselves.
  for (const auto& e : fs::directory_iterator(kResources))
    if (e.path().filename() != "lang") fs::create_symlink(e.path(), res / e.path().filename());
  for (const auto& e : fs::directory_iterator(fs::path(kResources) / "lang"))
    if (e.path().filename() != "english.txt")
      fs::create_symlink(e.path(), res / "lang" / e.path().filename());
  // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
  // here, so a plain open would hang until the time limit.
  ASSERT_EQ(::mkfifo((res / "lang" / "english.txt").c_str(), 0600), 0);
  fs::create_directories(at("data"));
  ASSERT_EQ(::mkfifo(at("data/settings.txt").c_str(), 0600), 0);
  writeScript("frames 3\n");
  // English is named as the system language so that the run asks for the very file that is a pipe.
  const RunResult r =
      runProgram({kProgram, "--resources", res.string(), "--data-dir", at("data"), "--pictures-dir",
                  at("pictures"), "--system-language", "en", "--headless", "--script", at("s.txt")},
                 {{"SDL_VIDEODRIVER", "dummy"}}, dir.path(), std::chrono::seconds(30));
  // Both files are reported, yet neither stops the run: it still ends with status 0.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("settings.txt': not a regular file"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("english.txt': not a regular file"), std::string::npos) << r.err;
}

TEST_F(AppBinary, SizeSetsTheHeadlessScreen) {
  // No frames command is needed for a dump to report the screen.
  writeScript("dump " + at("state.json"));
  const RunResult r = run({"--headless", "--size", "360x640", "--script", at("s.txt")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(at("state.json"));
  EXPECT_EQ(nlohmann::json::parse(in)["screen"], nlohmann::json({360, 640}));
}

// No X server, no Wayland compositor and no driver asked for: SDL's drawing-nowhere drivers
// would run a window nobody sees, so the app says there is no display and ends.
TEST_F(AppBinary, WithoutADisplayAWindowIsRefusedWithAClearMessage) {
  std::filesystem::create_directories(at("runtime"));
  // The empty values override whatever the test machine has set, and the runtime folder is a new,
  // empty one, so no compositor's socket can be found in it.
  const RunResult r = runProgram({kProgram, "--resources", kResources, "--data-dir", at("data"),
                                  "--pictures-dir", at("pictures")},
                                 {{"SDL_VIDEODRIVER", ""},
                                  {"DISPLAY", ""},
                                  {"WAYLAND_DISPLAY", ""},
                                  {"XDG_RUNTIME_DIR", at("runtime")}},
                                 dir.path(), std::chrono::seconds(20));
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("cannot open a window"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless runs without one"), std::string::npos) << r.err;
}

TEST_F(AppBinary, HeadlessWithoutAScriptRunsOneFrame) {
  const RunResult r = run({"--headless"});
  // Nothing tells this run to stop, so a status of 0 also shows that it ends by itself.
  EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(AppBinary, ABadScriptStopsWithItsLine) {
  writeScript("frames 1\n# fine\nfrobnicate 3\nframes 100000\n");
  const RunResult r = run({"--headless", "--script", at("s.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 3: unknown command 'frobnicate'"), std::string::npos) << r.err;
}

TEST_F(AppBinary, AMissingObjectStopsWithItsLine) {
  // The command itself is well formed; what fails is finding its object, and that too gives status
  // 2 and the script line.
  writeScript("frames 1\ntap buttonThatIsNotThere\n");
  const RunResult r = run({"--headless", "--script", at("s.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 2: no active object named 'buttonThatIsNotThere'"), std::string::npos)
      << r.err;
}

TEST_F(AppBinary, AMissingScriptFileIsABadCommandLine) {
  const RunResult r = run({"--headless", "--script", at("nope.txt")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("nope.txt"), std::string::npos) << r.err;
}

TEST_F(AppBinary, UnknownOptionsShowTheUsage) {
  const RunResult r = run({"--headless", "--turbo"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown option '--turbo'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("usage:"), std::string::npos) << r.err;
}

TEST_F(AppBinary, HelpShowsTheUsage) {
  const RunResult r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  // Asked for, the usage goes to standard output with status 0; after an unknown option it goes to
  // the error output with status 2.
  EXPECT_NE(r.out.find("--script FILE"), std::string::npos) << r.out;
}

TEST_F(AppBinary, FindsTheResourcesBesideItselfInTheBuildTree) {
  // No resource folder is given, and the working folder is the temporary one, so a path relative
  // to it would not lead to the resources.
  const RunResult r =
      runProgram({kProgram, "--headless", "--data-dir", at("data")}, {}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  // Even a warning fails this, so a start that only partly finds its resources and says so does
  // not pass.
  EXPECT_EQ(r.err, "");
}

TEST_F(AppBinary, AFolderWithNoneOfTheResourcesIsRefusedLikeAMissingOne) {
  std::filesystem::create_directories(at("empty"));
  // One unrelated file makes the folder exist and hold something, so neither a check for existence
  // nor one for emptiness would be enough to refuse it.
  std::ofstream(at("empty") + "/notes.txt") << "not a resource\n";
  const RunResult r =
      runProgram({kProgram, "--headless", "--resources", at("empty"), "--data-dir", at("data")}, {},
                 dir.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("resource folder " + at("empty") + " holds none of the resources"),
            std::string::npos)
      << r.err;
  // One message, not one per picture that could not be found.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(AppBinary, AMissingResourceFolderIsNamed) {
  const RunResult r =
      runProgram({kProgram, "--headless", "--resources", at("no-such-folder")}, {}, dir.path());
  EXPECT_EQ(r.status, 1);
  // The wording differs from that for a folder without resources, so the user can tell a wrong
  // path from wrong contents.
  EXPECT_NE(r.err.find("resource folder " + at("no-such-folder") + " is missing"),
            std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace tv
