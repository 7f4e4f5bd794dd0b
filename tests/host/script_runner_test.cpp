/*
 * Runs short text scripts on a host built by the fixture and checks what each command did to the
 * frames, the input, the files and the exit code. A probe in the test scene records the input and
 * time step of each frame, so an index into its list is a frame number. Scripts run within one
 * test share that test's host: frame count, clock, pointer and open picks carry over from one run
 * to the next. A table of faulty scripts checks that a run stops at the bad line and names it.
 */
#include "platform/host/script_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host_fixture.h"
#include "platform/core/log.h"
#include "platform/host/state_dump.h"
#include "platform/io/image_loader.h"
#include "platform/services/app_control.h"
#include "platform/services/fake/scripted_gallery.h"
#include "platform/services/gallery_service.h"

namespace tv {
namespace {

using testing_support::HostFixture;
using Seen = testing_support::InputProbe::Seen;

class ScriptRunnerTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here leaves SetUp and keeps gtest from running the test body, so the tests
    // can use the host without checking it again.
    ASSERT_TRUE(f.host) << f.error;
    f.loadTestScene();
  }
  // Runs a script that is meant to succeed. A non-void function cannot use ASSERT, so a failing
  // script is reported with its message and the test goes on. Tests that expect a refusal call
  // runScript on the host directly.
  ScriptOutcome run(const std::string& text) {
    ScriptOutcome out = f.host->runScript(text);
    EXPECT_EQ(out.exitCode, 0) << out.message;
    return out;
  }
  // The probe belongs to the scene, whose objects exist only once a frame has run, so call this
  // after a script that runs one.
  const std::vector<Seen>& seen() { return f.probe()->seen; }
  const Seen& last() { return seen().back(); }
  std::string path(const char* name) { return (f.folder.path() / name).string(); }

  HostFixture f;
};

TEST_F(ScriptRunnerTest, FramesRunFixedSixtiethsOfASecond) {
  // A count of 0 is allowed and adds nothing: 3 + 0 + 2 = 5 frames.
  const ScriptOutcome out = run("frames 3\nframes 0\nframes 2");
  EXPECT_EQ(out.framesRun, 5);
  ASSERT_EQ(seen().size(), 5u);
  // Compared exactly, since the step has to be this very constant and not a measured time that
  // varies between machines.
  for (const Seen& s : seen()) EXPECT_EQ(s.dt, 1.0f / 60.0f);
  EXPECT_EQ(f.host->world().frameCount(), 5);
}

TEST_F(ScriptRunnerTest, WaitRunsUntilTheGameTimeHasPassed) {
  run("frames 1\nwait 0.5");
  // The first frame starts the clock at 0; half a second is 30 more frames.
  EXPECT_EQ(seen().size(), 31u);
  EXPECT_GE(f.host->world().time(), 0.5);
  // The wait ends with the first frame at or past the target, so it overshoots by less than one
  // step.
  EXPECT_LT(f.host->world().time(), 0.5 + 1.0 / 60);
  // The target is already reached, so no frame runs and the count stays at 31.
  run("wait 0");
  EXPECT_EQ(seen().size(), 31u);
}

TEST_F(ScriptRunnerTest, PointerCommandsRunOneFrameEach) {
  // Each of the five lines takes one frame, so the record at index i belongs to line i + 1.
  run("down 10 20\nmove 30 40\nframes 1\nup\nmove 5 5");
  ASSERT_EQ(seen().size(), 5u);
  const InputState& d = seen()[0].input;
  EXPECT_TRUE(d.pointerDown && d.pointerHeld && !d.pointerUp);
  EXPECT_EQ(d.pointer, Vec2(10, 20));
  const InputState& m = seen()[1].input;
  EXPECT_TRUE(!m.pointerDown && m.pointerHeld && !m.pointerUp);
  EXPECT_EQ(m.pointer, Vec2(30, 40));
  const InputState& held = seen()[2].input;
  // The down flag lasts for the one frame of the press, while held stays on until the release.
  EXPECT_TRUE(held.pointerHeld && !held.pointerDown);
  EXPECT_EQ(held.pointer, Vec2(30, 40));
  const InputState& u = seen()[3].input;
  // In the release frame held is already off. The command takes no position, so the pointer stays
  // where the last move put it.
  EXPECT_TRUE(!u.pointerDown && !u.pointerHeld && u.pointerUp);
  EXPECT_EQ(u.pointer, Vec2(30, 40));
  const InputState& hover = seen()[4].input;
  // A move without a press only shifts the pointer and sets none of the three flags.
  EXPECT_FALSE(hover.pointerHeld || hover.pointerDown || hover.pointerUp);
  EXPECT_EQ(hover.pointer, Vec2(5, 5));
}

TEST_F(ScriptRunnerTest, WorldPointsGoThroughCameraMain) {
  // 200 pixels over 10 units: 20 pixels a unit, the view's centre at (50, 100).
  run("frames 1\nwdown 1 1\nwmove -2.5 0.5\nup");
  ASSERT_EQ(seen().size(), 4u);
  // World (1, 1) is 20 pixels right of and above the centre: 50 + 20 = 70 and 100 + 20 = 120. The
  // next point, (-2.5, 0.5), gives 50 - 50 = 0 and 100 + 10 = 110.
  EXPECT_EQ(seen()[1].input.pointer, Vec2(70, 120));
  EXPECT_TRUE(seen()[1].input.pointerDown);
  EXPECT_EQ(seen()[2].input.pointer, Vec2(0, 110));
  EXPECT_TRUE(seen()[2].input.pointerHeld);
}

TEST_F(ScriptRunnerTest, PressAndTapAimAtTheColliderThroughItsCamera) {
  // A tap takes two frames, press and release, while a press takes one and leaves the pointer down
  // for a later up. With the opening frame that makes five. The number after a name picks among
  // active objects of that name, counted from 0, and 0 is the default.
  run("frames 1\ntap button\npress button 1\nup");
  ASSERT_EQ(seen().size(), 5u);
  // The first button, drawn by cameraMain: world (1, 2).
  EXPECT_TRUE(seen()[1].input.pointerDown);
  // Through cameraMain (1, 2) becomes 50 + 20 = 70 and 100 + 40 = 140.
  EXPECT_EQ(seen()[1].input.pointer, Vec2(70, 140));
  EXPECT_TRUE(seen()[2].input.pointerUp);
  EXPECT_EQ(seen()[2].input.pointer, Vec2(70, 140));
  // The second is on the interface layer: cameraUI, centred on x = 10, sees it.
  EXPECT_TRUE(seen()[3].input.pointerDown);
  EXPECT_EQ(seen()[3].input.pointer, Vec2(70, 60));
  EXPECT_TRUE(seen()[4].input.pointerUp);
}

TEST_F(ScriptRunnerTest, TouchesAreReportedFromThenOn) {
  // The touches command runs no frame itself. It sets the count that the following frames report
  // until it is set again, so only 1 + 2 + 1 = 4 frames are recorded.
  run("frames 1\ntouches 2\nframes 2\ntouches 0\nframes 1");
  ASSERT_EQ(seen().size(), 4u);
  EXPECT_EQ(seen()[0].input.touchCount, 0);
  EXPECT_EQ(seen()[1].input.touchCount, 2);
  EXPECT_EQ(seen()[2].input.touchCount, 2);
  EXPECT_EQ(seen()[3].input.touchCount, 0);
}

TEST_F(ScriptRunnerTest, EscapeIsDownForOneFrame) {
  run("frames 1\nkey escape\nframes 1");
  ASSERT_EQ(seen().size(), 3u);
  EXPECT_FALSE(seen()[0].input.backDown);
  EXPECT_TRUE(seen()[1].input.backDown);
  EXPECT_FALSE(seen()[2].input.backDown);
}

TEST_F(ScriptRunnerTest, AKeyAndAWheelTurnEachTakeOneFrame) {
  run("move 30 40\nkey ctrl+z\nwheel 0 -1\nwheel ctrl 0 2 5 6\nframes 1");
  ASSERT_EQ(seen().size(), 5u);
  // The two flags are Ctrl and Shift. A key other than Escape arrives as a key press and leaves
  // backDown off.
  EXPECT_EQ(seen()[1].input.key, (KeyPress{letterKey('z'), true, false}));
  EXPECT_FALSE(seen()[1].input.backDown);
  EXPECT_EQ(seen()[2].input.wheel, Vec2(0, -1));
  // Without a position the wheel turns at the pointer, which the first line moved to (30, 40). The
  // next wheel line gives its own position, (5, 6), and that one is used instead.
  EXPECT_EQ(seen()[2].input.wheelAt, Vec2(30, 40));
  EXPECT_FALSE(seen()[2].input.wheelCtrl);
  EXPECT_EQ(seen()[3].input.wheelAt, Vec2(5, 6));
  EXPECT_TRUE(seen()[3].input.wheelCtrl);
  // Key and wheel last for their own frame only, so nothing is left over in the next one.
  EXPECT_FALSE(seen()[4].input.key.has_value());
  EXPECT_EQ(seen()[4].input.wheel, Vec2(0, 0));
}

TEST_F(ScriptRunnerTest, PickAnswersTheOpenPickInTheNextFrame) {
  run("frames 1");
  auto* gallery = f.host->world().service<GalleryService>();
  ASSERT_NE(gallery, nullptr);
  std::vector<std::pair<int64_t, std::string>> answers;
  gallery->pickImage("Select Image", "image/*", 512, [&](const std::string& p) {
    // Keeps the frame count at the moment of the answer, to show where in the frame the callback
    // runs.
    answers.emplace_back(f.host->world().frameCount(), p);
  });
  // The path is the rest of the line, so blanks in it need no quoting.
  run("pick /photos/a b.jpg");
  EXPECT_TRUE(answers.empty());  // pick runs no frame
  run("frames 1");
  ASSERT_EQ(answers.size(), 1u);
  // One frame was complete when the second began, and the count has not moved on yet when the
  // answer comes.
  EXPECT_EQ(answers[0].first, 1);  // answered before the updates of that frame
  EXPECT_EQ(answers[0].second, "/photos/a b.jpg");
  gallery->pickImage("Select Image", "image/*", 512,
                     [&](const std::string& p) { answers.emplace_back(-1, p); });
  // Cancelling still calls the callback, with an empty path. The -1 marks entries of this second
  // pick.
  run("pick cancel\nframes 1");
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].second, "");
}

TEST_F(ScriptRunnerTest, DumpWritesTheStateWithoutAFrame) {
  auto* dump = f.host->world().service<StateDump>();
  ASSERT_NE(dump, nullptr);
  run("frames 2");
  // The field is tied to the probe, which is there because the frames above have run.
  dump->setField("tool", *f.probe(), [] { return Json(7); });
  run("dump " + path("state.json"));
  EXPECT_EQ(f.host->world().frameCount(), 2);
  std::ifstream in(path("state.json"));
  const nlohmann::json d = nlohmann::json::parse(in);
  EXPECT_EQ(d["frame"], 2);
  EXPECT_EQ(d["screen"], nlohmann::json({100, 200}));
  EXPECT_EQ(d["state"]["tool"], 7);
  // This test sets neither urls nor pickOpen; they are in the dump without its help.
  EXPECT_EQ(d["state"]["urls"], nlohmann::json::array());
  EXPECT_EQ(d["state"]["pickOpen"], false);
  std::vector<std::string> names;
  for (const auto& o : d["objects"]) names.push_back(o["name"]);
  // Inactive objects and those no camera draws are listed too, and a child comes right after its
  // parent: the button at index 4 belongs to the group at index 3.
  EXPECT_EQ(names, (std::vector<std::string>{"cameraMain", "cameraUI", "button", "group", "button",
                                             "button", "plain", "unseen", "probe"}));
  EXPECT_EQ(d["objects"][4]["parent"], d["objects"][3]["id"]);
  EXPECT_EQ(d["objects"][5]["activeSelf"], false);
}

TEST_F(ScriptRunnerTest, ShotDrawsTheFrameWithoutTime) {
  run("frames 2\nshot " + path("a.png"));
  // The shot draws the present state without running a frame, so the count stays at 2.
  EXPECT_EQ(f.host->world().frameCount(), 2);
  TexturePtr shot = loadImageFile(path("a.png"));
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 100);
  EXPECT_EQ(shot->height(), 200);
  // cameraMain's clear colour.
  const Color32 c = shot->getPixel32(50, 100);
  EXPECT_EQ(c, (Color32{toByte(0.2f), toByte(0.6f), toByte(0.3f), 255}));
}

TEST_F(ScriptRunnerTest, HeadlessFramesDrawOnlyWhenPixelsAreWanted) {
  run("frames 10");
  // The device counts drawn pictures, not world frames. Ten frames ran and none was drawn; the
  // shot below adds exactly one.
  EXPECT_EQ(f.host->device().framesDrawn(), 0u);
  run("shot " + path("b.png"));
  EXPECT_EQ(f.host->device().framesDrawn(), 1u);
  run("frames 5");
  EXPECT_EQ(f.host->device().framesDrawn(), 1u);
}

TEST_F(ScriptRunnerTest, AQuittingAppEndsTheScript) {
  run("frames 1");
  f.host->world().service<AppControl>()->quit();
  // The quit was requested before this script begins, so its first command runs no frame and the
  // dump is never written. This is an ordinary end: run still expects exit code 0.
  const ScriptOutcome out = run("frames 5\ndump " + path("never.json"));
  EXPECT_EQ(out.framesRun, 0);
  EXPECT_EQ(f.host->world().frameCount(), 1);
  EXPECT_FALSE(std::filesystem::exists(path("never.json")));
}

// One faulty script with its result. The message is only the expected beginning of the real one.
// Code 2 stands for a script that cannot be carried out, code 1 for a file that cannot be written.
struct BadRun {
  const char* script;
  int exitCode;
  const char* message;
};

// ScriptRunnerTest already derives from testing::Test, so the parameter comes in through the
// interface class; TestWithParam would bring in a second Test base.
class ScriptRunnerRefuses : public ScriptRunnerTest, public testing::WithParamInterface<BadRun> {};

TEST_P(ScriptRunnerRefuses, StopsAtTheLine) {
  setLogQuiet(true);
  const ScriptOutcome out = f.host->runScript(GetParam().script);
  setLogQuiet(false);
  EXPECT_EQ(out.exitCode, GetParam().exitCode);
  // Searching backwards from position 0 can match only at the start, so this is a test for a
  // prefix.
  EXPECT_EQ(out.message.rfind(GetParam().message, 0), 0u) << out.message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScriptRunnerRefuses,
    testing::Values(
        BadRun{"frames 1\nfly away", 2, "line 2: unknown command 'fly'"},
        BadRun{"frames x", 2, "line 1: frames:"},
        BadRun{"frames 1\n\ntap nobody", 2, "line 3: no active object named 'nobody'"},
        BadRun{"frames 1\ntap button 2", 2, "line 2: only 2 active object(s) named 'button'"},
        BadRun{"frames 1\npress plain", 2, "line 2: 'plain' has no 2D collider"},
        BadRun{"frames 1\ntap unseen", 2, "line 2: no camera draws 'unseen' (layer 7)"},
        BadRun{"up", 2, "line 1: the pointer is not down"},
        BadRun{"down 1 1\ndown 2 2", 2, "line 2: the pointer is already down"},
        BadRun{"frames 1\npress button\ntap button", 2, "line 3: the pointer is already down"},
        BadRun{"tap button", 2, "line 1: no active object named 'button' (the scene is built"},
        BadRun{"frames 1\ndump /nonexistent-folder/x/state.json", 1, "line 2: cannot write"},
        BadRun{"frames 1\nshot /nonexistent-folder/x/a.png", 1, "line 2: cannot write"}));

TEST_F(ScriptRunnerTest, WorldPointsNeedCameraMain) {
  f.host->world().registerScene("Empty", [](World& w) { w.createObject("nothing"); });
  // Replaces the fixture's scene with one that has no camera, so wmove has nothing to convert its
  // point with.
  f.host->world().loadScene("Empty");
  const ScriptOutcome out = f.host->runScript("frames 1\nwmove 0 0");
  EXPECT_EQ(out.exitCode, 2);
  EXPECT_EQ(out.message, "line 2: no active camera named 'cameraMain'");
}

TEST_F(ScriptRunnerTest, WorldPointsNeedTheAppToNameItsMainCamera) {
  f.loadTestScene();
  // Takes the app's information away. The scene still has its cameras, but the runner no longer
  // knows which one world points refer to, and says so with a message of its own.
  f.host->world().provide<AppInfo>(nullptr);
  const ScriptOutcome out = f.host->runScript("frames 1\nwdown 0 0");
  EXPECT_EQ(out.exitCode, 2);
  EXPECT_EQ(out.message, "line 2: the app names no main camera for world points");
}

}  // namespace
}  // namespace tv
