// The draft with the real program: a person builds a composition, the app is killed with
// SIGKILL, started again, and Continue brings everything back with undo working; SIGTERM
// ends the app as a quit does, keeping what came after the last step; a second instance on
// the same data folder keeps its hands off the first one's draft.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "host_fixture.h"
#include "support/child_process.h"

namespace tv {
namespace {

using testing_support::ChildProcess;
using testing_support::runProgram;
using testing_support::RunResult;
using testing_support::TempFolder;

using testing_support::kProgram;
using testing_support::kResources;
// Ten hours of game time, more than a minute of frames: the app runs until it is stopped.
std::string forever() {
  std::string s;
  for (int i = 0; i < 10; ++i) s += "wait 3600\n";
  return s;
}

class DraftBinary : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kProgram) || !std::filesystem::is_directory(kResources))
      GTEST_SKIP() << "build the tarvik program and its resources first";
    std::filesystem::create_directories(at("pictures"));
    // A photo made with the program's own library: any of its pictures will do.
    std::filesystem::copy_file(kResources + "/UI/app_icon.png", at("pictures") + "/photo.png");
  }
  std::string at(const std::string& name) const { return (dir.path() / name).string(); }
  void writeScript(const std::string& name, const std::string& text) {
    std::ofstream(at(name)) << text;
  }
  std::vector<std::string> argv(const std::string& script) const {
    return {kProgram,         "--resources",  kResources,   "--data-dir", at("data"),
            "--pictures-dir", at("pictures"), "--headless", "--script",   at(script)};
  }
  std::map<std::string, std::string> env() const { return {{"SDL_VIDEODRIVER", "dummy"}}; }
  // Waits until the file exists (the app wrote its dump), at most limit.
  bool waitFor(const std::string& file, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (std::filesystem::exists(at(file))) {
        // A dump is written in one go; give it a moment to be complete.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  nlohmann::json read(const std::string& file) const {
    std::ifstream in(at(file));
    return nlohmann::json::parse(in);
  }
  // The layers a dump shows: picture size, position, scale and mask, in hierarchy order.
  static nlohmann::json layers(const nlohmann::json& dump) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& o : dump["objects"])
      if ((o["name"] == "NewLayer" || o["name"] == "mainBG") && o["activeInHierarchy"])
        out.push_back({o["name"], o["sprite"], o["localScale"], o["mask"], o["locked"]});
    return out;
  }
  // A photo, two pots from the library, an erasure, a flip and a duplicate.
  std::string compose() const {
    return "frames 2\ntap buttonSelectImage\npick " + at("pictures/photo.png") +
           "\nframes 2\n"
           "tap buttonShowListLargeImage\nframes 1\ntap buttonSelectTabChau\nframes 1\n"
           "tap itemImageLarge 3\nframes 1\n"
           "tap buttonShowListLargeImage\nframes 1\ntap buttonSelectTabChi\nframes 1\n"
           "tap itemImageLarge 1\nframes 1\n"
           "tap buttonErase\nframes 1\nwdown -0.5 0\nwmove 0 0.2\nwmove 0.5 0\nup\n"
           "tap buttonEraseDone\nframes 1\n"
           "tap buttonFlipX\ntap buttonDuplicatesLayer\nframes 1\n";
  }

  TempFolder dir{"draft-binary"};
};

TEST_F(DraftBinary, KilledWithSigkillAndStartedAgainContinueBringsEverythingBack) {
  writeScript("build.txt", compose() + "dump " + at("before.json") + "\n" + forever());
  ChildProcess app(argv("build.txt"), env(), dir.path());
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(waitFor("before.json")) << app.err();
  app.signal(SIGKILL);
  EXPECT_FALSE(app.wait(std::chrono::seconds(10)));  // died of the signal

  writeScript("continue.txt", "frames 2\ndump " + at("start.json") +
                                  "\ntap buttonContinue\nframes 1\ndump " + at("after.json") +
                                  "\ntap buttonUndo\nframes 1\ndump " + at("undo.json") + "\n");
  const RunResult r = runProgram(argv("continue.txt"), env(), dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json before = read("before.json"), start = read("start.json"),
                       after = read("after.json"), undo = read("undo.json");
  EXPECT_EQ(start["state"]["draft"]["offered"], true);
  EXPECT_EQ(after["state"]["menuState"], "handleImage");
  EXPECT_EQ(layers(after), layers(before));
  EXPECT_EQ(after["state"]["historyCount"], before["state"]["historyCount"]);
  EXPECT_EQ(after["state"]["historyIndex"], before["state"]["historyIndex"]);
  // The undo takes the duplicate away, as it would have before the kill.
  EXPECT_EQ(undo["state"]["historyIndex"], before["state"]["historyIndex"].get<int>() - 1);
  EXPECT_EQ(layers(undo).size(), layers(before).size() - 1);
}

TEST_F(DraftBinary, SigtermEndsTheAppAsAQuitDoesAndKeepsWhatCameAfterTheLastStep) {
  // A flip records no step: only the draft written as the app ends has it.
  writeScript("build.txt", compose() + "tap buttonFlipY\nframes 1\ndump " + at("before.json") +
                               "\n" + forever());
  ChildProcess app(argv("build.txt"), env(), dir.path());
  ASSERT_TRUE(waitFor("before.json")) << app.err();
  app.signal(SIGTERM);
  EXPECT_EQ(app.wait(std::chrono::seconds(20)), 0) << app.err();

  writeScript("continue.txt",
              "frames 2\ntap buttonContinue\nframes 1\ndump " + at("after.json") + "\n");
  const RunResult r = runProgram(argv("continue.txt"), env(), dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(layers(read("after.json")), layers(read("before.json")));
}

TEST_F(DraftBinary, ASecondInstanceOnTheSameDataFolderLeavesTheFirstsDraftAlone) {
  writeScript("first.txt", compose() + "dump " + at("first.json") + "\n" + forever());
  ChildProcess first(argv("first.txt"), env(), dir.path());
  ASSERT_TRUE(waitFor("first.json")) << first.err();
  std::ifstream draftIn(at("data/draft.tvd"), std::ios::binary);
  const std::vector<char> draft((std::istreambuf_iterator<char>(draftIn)), {});
  ASSERT_FALSE(draft.empty());

  writeScript("second.txt", "frames 2\ndump " + at("second.json") +
                                "\ntap buttonSelectImage\npick " + at("pictures/photo.png") +
                                "\nframes 3\n");
  const RunResult r = runProgram(argv("second.txt"), env(), dir.path());
  ASSERT_EQ(r.status, 0) << r.err;
  const nlohmann::json second = read("second.json");
  EXPECT_EQ(second["state"]["draft"]["elsewhere"], true);
  EXPECT_EQ(second["state"]["draft"]["offered"], false);
  EXPECT_TRUE(second["state"]["toast"].is_string());
  EXPECT_NE(r.err.find("keeps no draft"), std::string::npos) << r.err;
  std::ifstream againIn(at("data/draft.tvd"), std::ios::binary);
  EXPECT_EQ(std::vector<char>((std::istreambuf_iterator<char>(againIn)), {}), draft);
  first.signal(SIGTERM);
  EXPECT_EQ(first.wait(std::chrono::seconds(20)), 0);
}

}  // namespace
}  // namespace tv
