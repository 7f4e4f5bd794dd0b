// The keyboard's focus on the real scene, through the script: Tab and Shift+Tab go through the
// buttons that can be pressed now in reading order and wrap; Enter and Space press the focused
// one as a tap does; the ring stands on its button through a resize and a change of language,
// goes at a pointer press, and comes back with the focus after a pop-up; the arrows move the
// focus in the library's grid and still nudge a selected layer on the editing screen.
#include "app/key_focus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "canvas/erase_image.h"
#include "canvas/tool.h"
#include "input/slider.h"
#include "library/item_image.h"
#include "platform/host/state_dump.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/gui.h"
#include "platform/render/renderers.h"
#include "platform/ui/theme.h"

namespace tarvik::testing {
namespace {

KeyFocus& focus(AppFixture& app) {
  return *app.hub<KeyFocus>();
}

std::string focusedName(AppFixture& app) {
  return focus(app).focusName().value_or("<none>");
}

// The names the focus stands on after each of n presses of key.
std::vector<std::string> walk(AppFixture& app, const std::string& key, int n) {
  std::vector<std::string> seen;
  for (int i = 0; i < n; ++i) {
    app.run("key " + key);
    seen.push_back(focusedName(app));
  }
  return seen;
}

// What a press leaves behind, for a key and its button to agree on.
tv::Json outcome(AppFixture& app) {
  tv::Json state = app.state();
  tv::Json out;
  for (const char* k : {"menuState", "historyCount", "popupShown", "pickOpen", "language", "urls"})
    out[k] = state[k];
  out["layers"] = app.shownLayers();
  return out;
}

tv::SpriteRenderer& ring(AppFixture& app) {
  return *app.object("focusRing")->getComponent<tv::SpriteRenderer>();
}

// The ring stands centred on the focused button's plate, a little larger.
void expectRingOn(AppFixture& app, const std::string& button, const std::string& where) {
  ASSERT_EQ(focusedName(app), button) << where;
  ASSERT_TRUE(focus(app).ringShown()) << where;
  const tv::Bounds plate = app.object(button)->getComponent<tv::SpriteRenderer>()->worldBounds();
  const tv::Bounds around = ring(app).worldBounds();
  EXPECT_NEAR(around.center.x, plate.center.x, 1e-3f) << where;
  EXPECT_NEAR(around.center.y, plate.center.y, 1e-3f) << where;
  EXPECT_GT(around.extents.x, plate.extents.x) << where;
  EXPECT_GT(around.extents.y, plate.extents.y) << where;
  EXPECT_LT(around.extents.x, plate.extents.x + 0.3f) << where;
}

// The editing screen on a photo.
std::string onEditingScreen(AppFixture& app) {
  return "tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1";
}

const std::vector<std::string> kStartOrder = {
    "buttonLanguage", "buttonSelectImage", "buttonTakePhoto", "banner",
    "buttonRate",     "buttonFeedback",    "buttonGroupFb"};

TEST(KeyFocus, TabReadsTheStartScreenTopToBottomLeftToRightAndWraps) {
  AppFixture app;
  EXPECT_FALSE(focus(app).ringShown());
  EXPECT_EQ(focus(app).focused(), nullptr);
  EXPECT_EQ(app.state()["focus"], nullptr);
  EXPECT_EQ(app.state()["focusShown"], false);
  std::vector<std::string> expected = kStartOrder;
  expected.push_back(kStartOrder.front());
  EXPECT_EQ(walk(app, "tab", 8), expected);
  EXPECT_TRUE(focus(app).ringShown());
  // Scripts read it from the state.
  const tv::Json state = app.state();
  EXPECT_EQ(state["focus"], "buttonLanguage");
  EXPECT_EQ(state["focusShown"], true);
  // Backwards from the first wraps to the last.
  EXPECT_EQ(walk(app, "shift+tab", 2),
            (std::vector<std::string>{"buttonGroupFb", "buttonFeedback"}));

  // Shift+Tab first goes to the last.
  AppFixture fresh;
  EXPECT_EQ(walk(fresh, "shift+tab", 1), std::vector<std::string>{"buttonGroupFb"});
}

struct PressCase {
  const char* name;
  const char* before;  // the script that brings the screen
  const char* keys;    // then the keys that reach the button and press it
  const char* button;  // the button a tap presses instead
};

class KeyPressLikeTap : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeyPressLikeTap, LeavesTheAppAsATapDoes) {
  const PressCase& c = GetParam();
  AppFixture byKey, byTap;
  for (AppFixture* app : {&byKey, &byTap}) app->run(c.before);
  const tv::Json start = outcome(byKey);
  byKey.run(std::string(c.keys) + "\nframes 2");
  byTap.run(std::string("tap ") + c.button + "\nframes 2");
  const tv::Json after = outcome(byKey);
  EXPECT_NE(after, start) << "the key did nothing";
  EXPECT_EQ(after, outcome(byTap));
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyPressLikeTap,
    ::testing::Values(
        PressCase{"choosePhoto", "frames 1", "key tab\nkey tab\nkey enter", "buttonSelectImage"},
        PressCase{"language", "frames 1", "key tab\nkey space", "buttonLanguage"},
        PressCase{"quitQuestionsCancel", "key escape\nframes 1", "key tab\nkey enter",
                  "buttonCancelPopup"},
        PressCase{"rateUs", "frames 1", "key shift+tab\nkey shift+tab\nkey shift+tab\nkey enter",
                  "buttonRate"},
        PressCase{"banner", "frames 1",
                  "key shift+tab\nkey shift+tab\nkey shift+tab\nkey "
                  "shift+tab\nkey space",
                  "banner"}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(KeyFocus, TheFocusedButtonShowsItsPressForAFrame) {
  AppFixture app;
  app.run("key tab\nkey tab");
  tv::SpriteRenderer& plate = *app.object("buttonSelectImage")->getComponent<tv::SpriteRenderer>();
  const tv::Color rest = plate.color();
  app.run("key enter");
  EXPECT_NEAR(plate.color().g, rest.g / 1.2f, 1e-4f);
  EXPECT_EQ(app.state()["pickOpen"], false);
  app.frames(1);
  EXPECT_EQ(plate.color(), rest);
  EXPECT_EQ(app.state()["pickOpen"], true);
}

TEST(KeyFocus, TheRingFollowsItsButtonThroughResizesAndLanguages) {
  AppFixture app;
  app.run("key tab\nkey tab\nkey tab\nframes 1");
  expectRingOn(app, "buttonTakePhoto", "phone");
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1536, 2048}, std::pair{700, 700}}) {
    app.world().setScreenSize(w, h);
    app.frames(1);
    expectRingOn(app, "buttonTakePhoto", std::to_string(w) + "x" + std::to_string(h));
  }
  // The language button changes the language and keeps the focus.
  app.run("key shift+tab\nkey shift+tab\nkey enter\nframes 2");
  EXPECT_NE(app.state()["language"], "English");
  expectRingOn(app, "buttonLanguage", "after the language changed");
}

// On the screen, in pixels: what the ring goes round, and the ring's band without the clear
// pixel its picture keeps round it.
struct RingOnScreen {
  tv::Rect control, ring;
};
RingOnScreen ringOnScreen(AppFixture& app) {
  const tv::GameObject* f = focus(app).focused();
  const tv::Camera* cam = tv::Camera::drawing(app.world(), f->layer());
  const auto* plate = f->getComponent<tv::SpriteRenderer>();
  const tv::Bounds around = f->getComponent<ItemImage>() || !plate
                                ? f->getComponent<tv::Collider2D>()->bounds()
                                : plate->worldBounds();
  tv::Rect r = cam->screenRect(ring(app).worldBounds());
  r = {r.x + 1, r.y + 1, r.width - 2, r.height - 2};
  return {cam->screenRect(around), r};
}

TEST(KeyFocus, TheRingShowsWholeAndEvenAtTheScreensEdge) {
  // The ring's reach beyond its control on the screen: the theme's gap and band in the
  // interface's pixels.
  const float out = tv::theme::kFocusRingGap + tv::theme::kFocusRingWidth;
  bool anAtTheEdge = false;
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080},
                             std::pair{800, 600}, std::pair{1080, 2400}}) {
    AppFixture app({.width = w, .height = h});
    app.run(onEditingScreen(app));
    const float unit = static_cast<float>(h) /
                       (2 * app.object("cameraUI")->getComponent<tv::Camera>()->orthographicSize());
    const std::string size = std::to_string(w) + "x" + std::to_string(h);
    for (int i = 0; i < 12; ++i) {
      app.run("key tab\nframes 1");
      const std::string where = size + " on " + focusedName(app);
      ASSERT_TRUE(focus(app).ringShown()) << where;
      const auto [c, r] = ringOnScreen(app);
      // Whole on the screen.
      EXPECT_GE(r.x, -0.5f) << where;
      EXPECT_GE(r.y, -0.5f) << where;
      EXPECT_LE(r.xMax(), w + 0.5f) << where;
      EXPECT_LE(r.yMax(), h + 0.5f) << where;
      // As far out on every side: the theme's reach, or less where the screen's edge is nearer.
      const float room = std::min({c.x, c.y, w - c.xMax(), h - c.yMax()});
      const float reach = std::min(out * unit, room);
      anAtTheEdge = anAtTheEdge || room < out * unit;
      for (const float side : {c.x - r.x, c.y - r.y, r.xMax() - c.xMax(), r.yMax() - c.yMax()})
        EXPECT_NEAR(side, reach, 2.0f) << where;
    }
  }
  // Some stop stood nearer the edge than the ring's reach (the portrait bar's): that case was met.
  EXPECT_TRUE(anAtTheEdge);
}

TEST(KeyFocus, TabReadsTheEditingScreensPanelsWholeInEveryShape) {
  // The tool bar, then the strip and the layer buttons: in landscape the left panel and then
  // the right one, not row by row across the screen.
  const std::vector<std::string> order = {"buttonCancel",      "buttonUndo",
                                          "buttonRedo",        "buttonShowListLargeImage",
                                          "buttonImportLayer", "buttonSave",
                                          "itemImage",         "buttonFlipX",
                                          "buttonFlipY",       "buttonDuplicatesLayer",
                                          "buttonErase",       "buttonLockLayer",
                                          "buttonDelete",      "buttonCancel"};
  for (const auto& [w, h] :
       {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080}, std::pair{800, 600}}) {
    AppFixture app({.width = w, .height = h});
    // A selected layer over the photo, so the layer buttons and Delete show.
    app.run(onEditingScreen(app));
    app.manager().CreateNewLayer(solidPicture(120, 120, {200, 0, 0, 255}));
    app.frames(1);
    EXPECT_EQ(walk(app, "tab", static_cast<int>(order.size())), order) << w << "x" << h;
  }
}

// The erase screen on a layer over the photo.
void onEraseScreen(AppFixture& app) {
  app.run(onEditingScreen(app));
  app.manager().CreateNewLayer(solidPicture(300, 300, {0, 0, 200, 255}));
  app.run("frames 1\ntap buttonErase\nframes 1");
  ASSERT_TRUE(app.hub<EraseImage>()->erasing());
}

tv::Json brushRadius(AppFixture& app) {
  return app.state()["brushRadius"];
}

TEST(KeyFocus, TheBrushSliderIsATabStopItsArrowsSizeTheBrushAsADragDoes) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    const std::string where = std::to_string(w) + "x" + std::to_string(h);
    AppFixture app({.width = w, .height = h}), dragged({.width = w, .height = h});
    onEraseScreen(app);
    onEraseScreen(dragged);
    std::string name;
    for (int i = 0; i < 12 && name != "sliderBrush"; ++i) {
      app.run("key tab");
      name = focusedName(app);
    }
    ASSERT_EQ(name, "sliderBrush") << where;
    app.frames(1);
    // The ring goes round the slider's track, the brush's outline shows its size on the layer.
    const tv::Bounds bar = app.object("barBrushSize")->getComponent<tv::Collider2D>()->bounds();
    const tv::Bounds around = ring(app).worldBounds();
    EXPECT_NEAR(around.center.x, bar.center.x, 1e-3f) << where;
    EXPECT_GT(around.extents.x, bar.extents.x) << where;
    EXPECT_TRUE(app.object("eraseBrushRing")->activeSelf()) << where;

    // Left at the start and right past the end stay within the slider.
    const tv::Json least = brushRadius(app);
    app.run("key left");
    EXPECT_EQ(brushRadius(app), least) << where;
    app.run("key right");
    const tv::Json oneStep = brushRadius(app);
    EXPECT_GT(oneStep, least) << where;
    app.run("key shift+right");
    Slider& slider = *app.object("sliderBrush")->getComponent<Slider>();
    EXPECT_FLOAT_EQ(slider.Value(), 0.4f) << where;
    // Enter does nothing to it.
    app.run("key enter\nframes 2");
    EXPECT_TRUE(app.hub<EraseImage>()->erasing()) << where;
    EXPECT_EQ(focusedName(app), "sliderBrush") << where;

    // A drag of the handle to where the keys left it gives the same brush.
    const tv::Vec3 knob = app.object("handleBrushSize")->transform().position();
    const tv::Vec3 to =
        app.object("cameraUI")->getComponent<tv::Camera>()->worldToScreenPoint(knob);
    dragged.run("press handleBrushSize\nmove " + std::to_string(to.x) + " " + std::to_string(to.y) +
                "\nup\nframes 1");
    EXPECT_EQ(brushRadius(dragged), brushRadius(app)) << where;
    EXPECT_NEAR(dragged.object("handleBrushSize")->transform().position().x, knob.x, 1e-3f)
        << where;

    for (int i = 0; i < 12; ++i) app.run("key right");
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f) << where;
    // Across its way an arrow moves the focus on, as elsewhere, and leaves the size.
    const tv::Json most = brushRadius(app);
    app.run("key up\nframes 1");
    EXPECT_NE(focusedName(app), "sliderBrush") << where;
    EXPECT_EQ(brushRadius(app), most) << where;
    EXPECT_FALSE(slider.keyFocused) << where;
    EXPECT_FALSE(app.object("eraseBrushRing")->activeSelf()) << where;
    // Back on it (up led to the strip above it, Tab comes back), a press of the pointer hides
    // the ring and with it the brush's outline.
    EXPECT_EQ(focusedName(app), "itemImage") << where;
    app.run("key tab\nframes 1");
    ASSERT_EQ(focusedName(app), "sliderBrush") << where;
    EXPECT_TRUE(slider.keyFocused) << where;
    app.run("down 5 5\nup\nframes 1");
    EXPECT_FALSE(focus(app).ringShown()) << where;
    EXPECT_FALSE(slider.keyFocused) << where;
  }
}

TEST(KeyFocus, AnArrowFromOutsideAListLeadsOnlyToItemsInItsView) {
  // In landscape a strip of many pots has items scrolled past its foot, hidden, level with
  // the erase panel: down from the slider goes to a button under it, not to one of them.
  tv::testing_support::TempFolder folder{"manyPots"};
  AppFixture::writeResources(folder.path());
  for (int i = 4; i <= 24; ++i)
    writePng(folder.path() / "Chau" / (std::to_string(i) + ".png"),
             *solidPicture(80, 60, {static_cast<uint8_t>(i * 10), 90, 60, 255}));
  AppFixture app({.width = 1920, .height = 1080, .resources = folder.path()});
  onEraseScreen(app);
  for (int i = 0; i < 12 && focusedName(app) != "sliderBrush"; ++i) app.run("key tab");
  ASSERT_EQ(focusedName(app), "sliderBrush");
  app.run("key down");
  const std::string below = focusedName(app);
  EXPECT_TRUE(below == "buttonEraseDone" || below == "buttonDelete") << below;
}

TEST(KeyFocus, TheDeveloperToolBarComesFirstAndItsButtonsTakeTheKeys) {
  AppFixture app({.devToolbar = true});
  app.run(onEditingScreen(app));
  ASSERT_EQ(app.control().tool(), Tool::autoSelect);
  // Along the screen's top first, past the tool in use (greyed out), then the app's buttons;
  // the app's ring hides while the bar draws its own outline.
  EXPECT_EQ(walk(app, "tab", 5),
            (std::vector<std::string>{"Get Image", "Pick", "Move", "Zoom", "buttonCancel"}));
  app.run("key shift+tab\nkey shift+tab\nkey shift+tab\nframes 1");
  EXPECT_EQ(app.state()["focus"], "Pick");
  EXPECT_EQ(app.state()["focusShown"], true);
  EXPECT_FALSE(focus(app).ringShown());
  tv::Gui& gui = *app.world().service<tv::Gui>();
  EXPECT_TRUE(gui.latestPass()[1].focused);
  // Enter shows it pressed for a frame and picks the tool in the next, as a click does.
  app.run("key enter");
  EXPECT_TRUE(gui.latestPass()[1].pressed);
  EXPECT_EQ(app.control().tool(), Tool::autoSelect);
  app.frames(1);
  EXPECT_EQ(app.control().tool(), Tool::pick);
  // With no layer to move the arrows walk the bar, past the greyed-out tool, to its ends.
  EXPECT_EQ(walk(app, "right", 4),
            (std::vector<std::string>{"Move", "Zoom", "Auto Select", "Auto Select"}));
  EXPECT_EQ(walk(app, "left", 4),
            (std::vector<std::string>{"Zoom", "Move", "Get Image", "Get Image"}));
  // A pointer press hides its outline as it hides the ring.
  app.run("down 540 900\nup\nframes 1");
  EXPECT_FALSE(gui.latestPass()[0].focused);
  EXPECT_EQ(app.state()["focusShown"], false);

  // Under a question the keys stay on the question.
  for (int i = 0; i < 6 && focusedName(app) != "buttonCancel"; ++i) app.run("key tab");
  app.run("key enter\nframes 2");
  ASSERT_TRUE(app.notice().shown());
  for (const std::string& name : walk(app, "tab", 3))
    EXPECT_TRUE(name == "buttonOkPopup" || name == "buttonCancelPopup") << name;
}

TEST(KeyFocus, APointerPressHidesTheRingAndATapMovesTheFocus) {
  AppFixture app;
  app.run("key tab\nkey tab\nframes 1");
  ASSERT_TRUE(focus(app).ringShown());
  // On nothing: the ring goes, the focus stays.
  app.run("down 5 1000\nup\nframes 1");
  EXPECT_FALSE(focus(app).ringShown());
  EXPECT_EQ(focusedName(app), "buttonSelectImage");
  // Tab shows it again a step on.
  app.run("key tab\nframes 1");
  expectRingOn(app, "buttonTakePhoto", "after tab");
  // A tap on a button brings the focus there, without the ring.
  app.run("tap buttonRate\nframes 1");
  EXPECT_FALSE(focus(app).ringShown());
  EXPECT_EQ(focusedName(app), "buttonRate");
  app.run("key tab\nframes 1");
  expectRingOn(app, "buttonFeedback", "tab after the tap");
}

TEST(KeyFocus, APopUpTakesTheFocusAndGivesItBack) {
  AppFixture app;
  app.run(onEditingScreen(app) + "\nkey tab\nframes 1");
  ASSERT_EQ(app.menu().menuState(), MenuState::handleImage);
  expectRingOn(app, "buttonCancel", "the editing screen's first button");
  app.run("key enter\nframes 2");
  ASSERT_TRUE(app.notice().shown());
  // The question's OK first, as Enter is its OK without a ring; then only its buttons.
  expectRingOn(app, "buttonOkPopup", "the question's default");
  EXPECT_EQ(walk(app, "tab", 3),
            (std::vector<std::string>{"buttonCancelPopup", "buttonOkPopup", "buttonCancelPopup"}));
  app.run("frames 1");
  expectRingOn(app, "buttonCancelPopup", "on the question");
  // Enter presses the focused Cancel, not the question's OK.
  app.run("key enter\nframes 2");
  EXPECT_FALSE(app.notice().shown());
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
  expectRingOn(app, "buttonCancel", "back after the question");
}

TEST(KeyFocus, TheStripIsOneStopForTabAndTheArrowsWalkIt) {
  AppFixture app;
  app.run(onEditingScreen(app) + "\nkey tab");
  ASSERT_EQ(focusedName(app), "buttonCancel");
  // Along the top bar to the strip, whose first item showing whole takes the focus.
  std::vector<std::string> seen = walk(app, "tab", 6);
  EXPECT_EQ(seen[4], "buttonSave");
  ASSERT_EQ(seen[5], "itemImage");
  const tv::GameObject* entered = focus(app).focused();
  // The next Tab leaves the strip, Shift+Tab comes back to the same item.
  app.run("key tab");
  EXPECT_NE(focusedName(app), "itemImage");
  app.run("key shift+tab");
  EXPECT_EQ(focus(app).focused(), entered);
  // The arrows walk the strip (no layer can move: the photo is not selected now), and the
  // strip remembers where the focus was.
  app.control().SetItemControl(nullptr);
  app.run("key right\nkey right");
  const tv::GameObject* walked = focus(app).focused();
  ASSERT_EQ(walked->name(), "itemImage");
  EXPECT_GT(walked->transform().position().x, entered->transform().position().x);
  app.run("key tab\nkey shift+tab");
  EXPECT_EQ(focus(app).focused(), walked);
}

TEST(KeyFocus, ArrowsNudgeASelectedLayerAndMoveTheFocusInTheLibrary) {
  AppFixture app;
  app.run(onEditingScreen(app));
  app.manager().CreateNewLayer(solidPicture(120, 120, {200, 0, 0, 255}));
  app.frames(1);
  tv::GameObject* layer = app.control().ItemControl();
  ASSERT_NE(layer, nullptr);
  app.run("key tab\nframes 1");
  const std::string first = focusedName(app);
  const tv::Vec3 before = layer->transform().position();
  app.run("key right\nkey right\nframes 1");
  EXPECT_GT(layer->transform().position().x, before.x);
  EXPECT_EQ(focusedName(app), first);

  // In the library's grid nothing else takes the arrows.
  app.run("tap buttonShowListLargeImage\ntap buttonSelectTabAll\nframes 1");
  app.run("key tab\nframes 1");
  std::string name = focusedName(app);
  for (int i = 0; i < 8 && name != "itemImageLarge"; ++i) {
    app.run("key tab");
    name = focusedName(app);
  }
  ASSERT_EQ(name, "itemImageLarge");
  const tv::GameObject* start = focus(app).focused();
  const tv::Vec3 at = start->transform().position();
  app.run("key right");
  const tv::GameObject* right = focus(app).focused();
  EXPECT_EQ(right->name(), "itemImageLarge");
  EXPECT_GT(right->transform().position().x, at.x);
  EXPECT_NEAR(right->transform().position().y, at.y, 1e-3f);
  // Past the row's end the arrow stays in the grid.
  for (int i = 0; i < 8; ++i) app.run("key right");
  EXPECT_EQ(focusedName(app), "itemImageLarge");
  app.run("key down");
  const tv::GameObject* below = focus(app).focused();
  EXPECT_EQ(below->name(), "itemImageLarge");
  EXPECT_LT(below->transform().position().y, at.y);
  // Enter on an item adds it as a layer, as its tap does.
  const int layers = app.shownLayers();
  app.run("key enter\nframes 2");
  EXPECT_EQ(app.shownLayers(), layers + 1);
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
}

}  // namespace
}  // namespace tarvik::testing
