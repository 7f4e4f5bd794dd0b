/*
 * Drives OnButton with scripted pointer input and compares the events it raises, frame by frame,
 * with expected lists. ButtonWorld sets up the colliders, two cameras and the control; subscribe
 * attaches recorders, and run turns steps into input and frames, so each log entry carries the
 * frame in which it fired. A frame must pass before the first step, for the control to start. The
 * remaining tests look at the raw pointer events, the fields kept during a press, the lifetime of
 * the shared instance, and input with no enabled camera.
 */
#include "input/on_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_world.h"
#include "platform/core/log.h"

namespace tarvik {
namespace {

using testing::InputWorld;

// One step of pointer input; every step is one frame except wait, which runs `frames`.
struct Step {
  enum Kind { down, move, up, tapSameFrame, wait } kind;
  tv::Vec2 at{};
  int frames = 1;
};

struct EventCase {
  const char* name;
  std::vector<Step> steps;
  bool moveHandlers;
  // "frame:event:object", frames counted from the first step.
  std::vector<std::string> expected;
};

// Records every button event with the frame it fired in.
class ButtonWorld : public InputWorld {
 public:
  OnButton* buttons = nullptr;
  std::vector<std::string> log;
  int frameIndex = 0;

  ButtonWorld() {
    // The argument must be the collider's object, not its parent.
    tv::GameObject* panel = world.createObject("panel");
    addBox("btn", {0, 0, 0}, {1, 1}, &panel->transform());
    addBox("other", {3, 0, 0}, {1, 1});
    addBox("btnUnder", {0, 3, 0}, {1, 1});
    // A second camera later in the list, finer (half-height 2) and looking elsewhere: the
    // screen point of main-camera (0, 3) is (100, 0.75) for it.
    addCamera("cameraUI", {100, 0, -10}, 2.0f, 1.0f);
    addBox("uiBtn", {100, 0.75f, 0}, {1, 1});
    buttons = OnButton::CreateButtonControl(world);
  }

  // Move recorders are optional because their presence changes the result: with them a drag also
  // stops the cancel timer. The recorders read frameIndex when an event fires, not when they are
  // attached.
  void subscribe(bool withMove) {
    auto rec = [this](const char* ev) {
      return [this, ev](tv::GameObject* go) {
        log.push_back(std::to_string(frameIndex) + ":" + ev + ":" + (go ? go->name() : "?"));
      };
    };
    buttons->onDown += rec("down");
    buttons->onUp += rec("up");
    buttons->onUpOver += rec("upOver");
    buttons->onUpOverStay += rec("upOverStay");
    buttons->onClick += rec("click");
    buttons->onExit += rec("exit");
    buttons->onCancel += rec("cancel");
    if (withMove) buttons->onMove += rec("move");
  }

  // The input is set once per step, and frame() clears pointerDown and pointerUp after the first
  // frame. pointerHeld persists, so a wait after a down is a continued press.
  void run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      auto& in = world.input();
      switch (s.kind) {
        case Step::down:
          in.pointer = screenOf(s.at);
          in.pointerDown = in.pointerHeld = true;
          break;
        case Step::move:
          in.pointer = screenOf(s.at);
          break;
        case Step::up:
          in.pointer = screenOf(s.at);
          in.pointerHeld = false;
          in.pointerUp = true;
          break;
        case Step::tapSameFrame:
          in.pointer = screenOf(s.at);
          in.pointerDown = in.pointerUp = true;
          in.pointerHeld = false;
          break;
        case Step::wait:
          break;
      }
      for (int i = 0; i < s.frames; ++i) {
        // The index advances after the frame, so events raised during the first step's frame are
        // logged as 0.
        frame();
        ++frameIndex;
      }
    }
  }
};

class OnButtonEvents : public ::testing::TestWithParam<EventCase> {};

// The cancel timer fires 12 frames after the press, 0.2 s at 60 frames a second. A tap released
// earlier still gets its cancel, after the click; in LongPress the cancel comes first, at frame
// 12, and the release at 21 then raises no click. Leaving the button raises exit and stops the
// timer, so those cases have no cancel.
TEST_P(OnButtonEvents, RaisesTheEventsOfAPress) {
  const EventCase& c = GetParam();
  ButtonWorld w;
  // Called directly and not through run, so frameIndex is still 0 at the first step.
  w.frame();  // start steps
  w.subscribe(c.moveHandlers);
  w.run(c.steps);
  w.run({{Step::wait, {}, 30}});  // any late timer shows up here
  EXPECT_EQ(w.log, c.expected);
}

// Main-camera points: the button spans -0.5..0.5; its edge is at x = 0.5.
const std::vector<EventCase> kEventCases = {
    {"Tap",
     {{Step::down, {0, 0}}, {Step::up, {0, 0}}},
     false,
     {"0:down:btn", "1:up:btn", "1:upOver:btn", "1:upOverStay:btn", "1:click:btn",
      "12:cancel:btn"}},
    {"TapInOneFrame",
     {{Step::tapSameFrame, {0, 0}}},
     false,
     {"0:down:btn", "0:up:btn", "0:upOver:btn", "0:upOverStay:btn", "0:click:btn",
      "12:cancel:btn"}},
    {"LongPress",
     {{Step::down, {0, 0}}, {Step::wait, {}, 20}, {Step::up, {0, 0}}},
     false,
     {"0:down:btn", "12:cancel:btn", "21:up:btn", "21:upOver:btn", "21:upOverStay:btn"}},
    {"LeaveAndReleaseElsewhere",
     {{Step::down, {0, 0}}, {Step::move, {2, 0}}, {Step::up, {2, 0}}},
     false,
     {"0:down:btn", "1:exit:btn", "2:up:btn"}},
    {"ReleaseOverAnotherButton",
     {{Step::down, {0, 0}}, {Step::move, {3, 0}}, {Step::up, {3, 0}}},
     false,
     {"0:down:btn", "1:exit:btn", "2:up:btn"}},
    {"LeaveAndComeBackWithinRadius",
     {{Step::down, {0.4375f, 0}},
      {Step::move, {0.5625f, 0}},
      {Step::move, {0.4375f, 0}},
      {Step::up, {0.4375f, 0}}},
     false,
     {"0:down:btn", "1:exit:btn", "3:up:btn", "3:upOverStay:btn", "3:click:btn"}},
    {"DragBeyondRadiusWithMoveHandlers",
     {{Step::down, {-0.25f, 0}},
      {Step::move, {0, 0}},
      {Step::move, {0.25f, 0}},
      {Step::up, {0.25f, 0}}},
     true,
     {"0:down:btn", "1:move:btn", "2:move:btn", "3:move:btn", "3:up:btn", "3:upOver:btn"}},
    {"DragBeyondRadiusWithoutMoveHandlers",
     {{Step::down, {-0.25f, 0}},
      {Step::move, {0, 0}},
      {Step::move, {0.25f, 0}},
      {Step::up, {0.25f, 0}}},
     false,
     {"0:down:btn", "3:up:btn", "3:upOver:btn", "12:cancel:btn"}},
    {"SmallMoveWithinRadiusStillClicks",
     {{Step::down, {0, 0}}, {Step::move, {0.125f, 0.125f}}, {Step::up, {0.125f, 0.125f}}},
     true,
     {"0:down:btn", "2:up:btn", "2:upOver:btn", "2:upOverStay:btn", "2:click:btn",
      "12:cancel:btn"}},
    {"PressOnNothing", {{Step::down, {3, 3}}, {Step::move, {0, 0}}, {Step::up, {0, 0}}}, true, {}},
    // Both cameras hit: the later one decides the object and the world pointer, in which a
    // half-unit move of the main camera is only 0.125 units.
    {"LaterCameraWins",
     {{Step::down, {0, 3}}, {Step::move, {0.5f, 3}}, {Step::up, {0.5f, 3}}},
     true,
     {"0:down:uiBtn", "2:up:uiBtn", "2:upOver:uiBtn", "2:upOverStay:uiBtn", "2:click:uiBtn",
      "12:cancel:uiBtn"}},
};

// How far the pointer moved from the press decides between click and drag. The move by (0.125,
// 0.125), about 0.18 units, still clicks, while 0.25 units already counts as a drag and leaves
// only up and upOver at the release. Coming back after an exit still allows upOverStay and click,
// but no longer upOver.
INSTANTIATE_TEST_SUITE_P(Sequences, OnButtonEvents, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnButton, RawPointerEventsFireWhateverLiesUnderThePointer) {
  ButtonWorld w;
  w.frame();
  w.subscribe(false);
  std::vector<std::string> raw;
  w.buttons->onMouseInput += [&] { raw.push_back(std::to_string(w.frameIndex) + ":input"); };
  w.buttons->onMouseDown += [&] { raw.push_back(std::to_string(w.frameIndex) + ":mouseDown"); };
  w.buttons->onMouseUp += [&] { raw.push_back(std::to_string(w.frameIndex) + ":mouseUp"); };
  w.run({{Step::down, {5, 5}}, {Step::move, {5, 5}}, {Step::up, {5, 5}}, {Step::wait, {}, 2}});
  // The input event fires in each frame with the pointer held, before mouseDown in the same frame.
  // The release frame has it no longer held and raises only mouseUp.
  EXPECT_EQ(raw, (std::vector<std::string>{"0:input", "0:mouseDown", "1:input", "2:mouseUp"}));
  EXPECT_TRUE(w.log.empty());
}

TEST(OnButton, StateAcrossAPressThatMoves) {
  ButtonWorld w;
  w.frame();
  w.run({{Step::down, {-0.25f, 0}}});
  OnButton& b = *w.buttons;
  EXPECT_EQ(b.button.get(), w.world.find("btn"));
  // The exit flag is true while the pointer has not left the button, so all three flags start out
  // true.
  EXPECT_TRUE(b.active && b.stay && b.exit);
  EXPECT_EQ(b.startPos, tv::Vec3(-0.25f, 0, -10));
  EXPECT_TRUE(w.world.routineRunning(b.cancelButton));

  // A move of 0.5 units stays inside the button, which ends at x 0.5, but goes beyond the click
  // radius: active and stay drop, exit does not.
  w.run({{Step::move, {0.25f, 0}}});
  EXPECT_FALSE(b.active);
  EXPECT_FALSE(b.stay);
  EXPECT_TRUE(b.exit);
  // Without move handlers the timer keeps running.
  EXPECT_TRUE(w.world.routineRunning(b.cancelButton));

  w.run({{Step::up, {0.25f, 0}}});
  EXPECT_EQ(b.button.get(), nullptr);
}

TEST(OnButton, CreateButtonControlMakesOneInstancePerScene) {
  InputWorld w;
  w.world.registerScene("s", [](tv::World&) {});
  w.world.loadScene("s");
  w.frame();

  OnButton* first = OnButton::CreateButtonControl(w.world);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().name(), "Event System: Button");
  EXPECT_EQ(OnButton::instance.get(), first);
  // The name counts only when an instance is created; an existing one is returned under its old
  // name.
  EXPECT_EQ(OnButton::CreateButtonControl(w.world, "another name"), first);
  first->onDown += [](tv::GameObject*) {};

  // A reload takes the instance with the old scene; the next call makes a fresh one.
  w.world.loadScene("s");
  w.frame();
  EXPECT_EQ(OnButton::instance.get(), nullptr);
  OnButton* second = OnButton::CreateButtonControl(w.world, "Buttons");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject().name(), "Buttons");
  // The handler added to the first instance must not carry over, so subscribers have to attach
  // again after a reload.
  EXPECT_TRUE(second->onDown.empty());
}

TEST(OnButton, ALaterInstanceReplacesTheEarlierOne) {
  InputWorld w;
  OnButton* first = OnButton::CreateButtonControl(w.world);
  // Adding the component is enough to take over the shared instance; no frame has to run first.
  OnButton* later = w.world.createObject("mine")->addComponent<OnButton>();
  EXPECT_NE(first, later);
  EXPECT_EQ(OnButton::instance.get(), later);
  EXPECT_EQ(OnButton::CreateButtonControl(w.world), later);
}

// The instance is shared by all worlds in the process, so CreateButtonControl has to check which
// world it belongs to before returning it.
TEST(OnButton, AnInstanceOfAnotherWorldDoesNotServe) {
  InputWorld a;
  InputWorld b;
  OnButton* inA = OnButton::CreateButtonControl(a.world);
  OnButton* inB = OnButton::CreateButtonControl(b.world);
  EXPECT_NE(inA, inB);
  EXPECT_EQ(&inB->world(), &b.world);
}

TEST(OnButton, WithoutACameraNothingIsPressedAndTheReleaseStillEndsThePress) {
  ButtonWorld w;
  w.frame();
  w.subscribe(false);
  w.run({{Step::down, {0, 0}}});
  tv::setLogQuiet(true);
  // With every camera disabled nothing can be hit, so the next frame counts as leaving the button
  // although the pointer has not moved. The second down and up then find no button and add nothing
  // to the log.
  for (tv::Camera* cam : tv::Camera::allCameras(w.world)) cam->setEnabled(false);
  w.run({{Step::move, {0, 0}}, {Step::up, {0, 0}}, {Step::down, {0, 0}}, {Step::up, {0, 0}}});
  tv::setLogQuiet(false);
  EXPECT_EQ(w.log, (std::vector<std::string>{"0:down:btn", "1:exit:btn", "2:up:btn"}));
}

}  // namespace
}  // namespace tarvik
