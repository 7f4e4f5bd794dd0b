/*
 * Drives the immediate-mode Gui through whole world frames and checks its layout, clicks, key
 * presses, focus and drawing. The fixture provides Fonts and Gui as world services before it adds
 * a ToolBar, whose onGUI asks for its three buttons anew and notes the label of each one that
 * reports a click. Tests put pointer or key state in, run frames, then read those clicks, the
 * buttons of the latest pass or a screenshot.
 */
#include "platform/render/gui.h"

#include <gtest/gtest.h>

#include "platform/render/fonts.h"
#include "render_fixture.h"

using namespace tv;

namespace {

struct ToolBar : Component {
  std::vector<std::string> clicks;
  bool secondEnabled = true;
  void onGUI() override {
    Gui& gui = *world().service<Gui>();
    // Follows the screen width: 100 / 50 gives the font size 2 that the layout test expects.
    gui.buttonStyle().fontSize = world().screenWidth() / 50;
    gui.beginRow();
    if (gui.button("One", 30, 20)) clicks.push_back("One");
    gui.setEnabled(secondEnabled);
    if (gui.button("Two", 30, 20)) clicks.push_back("Two");
    // Set back so that only "Two" follows secondEnabled and "Below" stays clickable.
    gui.setEnabled(true);
    gui.endRow();
    if (gui.button("Below", 30, 20)) clicks.push_back("Below");
  }
};

struct GuiFixture : tvtest::RenderFixture {
  Fonts fonts;
  std::unique_ptr<Gui> gui;
  ToolBar* bar = nullptr;
  void SetUp() override {
    RenderFixture::SetUp();
    ASSERT_FALSE(fonts.load());
    world.provide<Fonts>(&fonts);
    gui = std::make_unique<Gui>(world, device.get());
    world.provide<Gui>(gui.get());
    bar = world.createObject("bar")->addComponent<ToolBar>();
    world.runFrame(1.0f / 60.0f);
  }
  void step(Vec2 p, bool down, bool held, bool up) {
    InputState& in = world.input();
    in.pointer = p;
    in.pointerDown = down;
    in.pointerHeld = held;
    in.pointerUp = up;
    world.runFrame(1.0f / 60.0f);
  }
  // A press frame, a release frame and an idle one; the last clears the flags so that no release
  // is left standing in the input.
  void tap(Vec2 p) {
    step(p, true, true, false);
    step(p, false, false, true);
    step(p, false, false, false);
  }
};

// Screen pixels (origin lower left) inside each button: a row of two from the top-left
// margin, then one below.
constexpr Vec2 kOne{4 + 15, 100 - 4 - 10};
constexpr Vec2 kTwo{4 + 30 + 4 + 15, 100 - 4 - 10};
constexpr Vec2 kBelow{4 + 15, 100 - 4 - 20 - 4 - 10};

TEST_F(GuiFixture, LaysOutARowThenStacksBelow) {
  const auto& pass = gui->latestPass();
  ASSERT_EQ(pass.size(), 3u);
  // A rect's y is its lower edge: 100 - 4 - 20 = 76 for the row, and a gap and a height further
  // down, 76 - 4 - 20 = 52, for "Below".
  EXPECT_EQ(pass[0].rect, (Rect{4, 76, 30, 20}));
  EXPECT_EQ(pass[1].rect, (Rect{38, 76, 30, 20}));
  EXPECT_EQ(pass[2].rect, (Rect{4, 52, 30, 20}));
  EXPECT_EQ(pass[0].style.fontSize, 2);
}

TEST_F(GuiFixture, ClickNeedsPressAndReleaseOverTheSameButton) {
  tap(kOne);
  EXPECT_EQ(bar->clicks, (std::vector<std::string>{"One"}));
  tap(kBelow);
  EXPECT_EQ(bar->clicks, (std::vector<std::string>{"One", "Below"}));
  // Pressed on one, released on another: nothing.
  step(kOne, true, true, false);
  // Still held while it slides across, so the release comes over "Two" though the press was on
  // "One".
  step(kTwo, false, true, false);
  step(kTwo, false, false, true);
  // Pressed outside, released over a button: nothing.
  step({90, 10}, true, true, false);
  step(kTwo, false, false, true);
  EXPECT_EQ(bar->clicks.size(), 2u);
}

TEST_F(GuiFixture, DisabledButtonIsGreyAndCannotBeClicked) {
  bar->secondEnabled = false;
  tap(kTwo);
  EXPECT_TRUE(bar->clicks.empty());
  EXPECT_FALSE(gui->latestPass()[1].enabled);
  bar->secondEnabled = true;
  tap(kTwo);
  EXPECT_EQ(bar->clicks, (std::vector<std::string>{"Two"}));
}

TEST_F(GuiFixture, AKeysPressShowsForAFrameAndClicksInTheNext) {
  gui->pressByKey("Below");
  world.runFrame(1.0f / 60.0f);
  EXPECT_TRUE(bar->clicks.empty());
  EXPECT_TRUE(gui->latestPass()[2].pressed);
  EXPECT_FALSE(gui->latestPass()[0].pressed);
  world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(bar->clicks, (std::vector<std::string>{"Below"}));
  EXPECT_FALSE(gui->latestPass()[2].pressed);
  world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(bar->clicks.size(), 1u);  // once
  // A disabled button takes no key either.
  bar->secondEnabled = false;
  gui->pressByKey("Two");
  world.runFrame(1.0f / 60.0f);
  // A click by key comes only in the second frame, so after just one the count would be unchanged
  // for an enabled button too.
  world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(bar->clicks.size(), 1u);
}

TEST_F(GuiFixture, TheFocusedButtonIsOutlined) {
  EXPECT_TRUE(gui->passIsCurrent());
  gui->setFocus("Two");
  sprite("bg", tvtest::solidTexture(100, 100, kBlue), {0, 0, 0});
  device->requestDraw();
  world.runFrame(1.0f / 60.0f);
  const auto& pass = gui->latestPass();
  EXPECT_FALSE(pass[0].focused);
  EXPECT_TRUE(pass[1].focused);
  // The outline stands two pixels out from the button's edge, in the focus colour.
  const TexturePtr shot = device->screenshot();
  const Rect two = pass[1].rect;
  // Samples (48, 73), just under the lower edge at 76 since y grows upwards; the same spot under
  // "One" must still show the background.
  const Color32 at = shot->getPixel32(static_cast<int>(two.x + 10), static_cast<int>(two.y - 3));
  EXPECT_EQ(at, toColor32(GuiStyle{}.focus));
  const Color32 beside =
      shot->getPixel32(static_cast<int>(pass[0].rect.x + 10), static_cast<int>(pass[0].rect.y - 3));
  EXPECT_EQ(beside, kBlue);
}

TEST_F(GuiFixture, ButtonsAreDrawnOverTheCameras) {
  sprite("bg", tvtest::solidTexture(100, 100, kBlue), {0, 0, 0});
  device->requestDraw();
  world.runFrame(1.0f / 60.0f);
  TexturePtr shot = device->screenshot();
  EXPECT_NE(shot->getPixel32(static_cast<int>(kOne.x), static_cast<int>(kOne.y)), kBlue);
  // Right of and below all three buttons, which span x 4 to 68 and y 52 to 96.
  EXPECT_EQ(shot->getPixel32(80, 20), kBlue);
  // A frame drawn outside the loop (a screenshot between frames) shows them too.
  world.runFrame(1.0f / 60.0f);
  shot = device->screenshot();
  EXPECT_NE(shot->getPixel32(static_cast<int>(kOne.x), static_cast<int>(kOne.y)), kBlue);
}

}  // namespace
