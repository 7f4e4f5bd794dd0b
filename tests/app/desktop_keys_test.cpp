// The keyboard and the wheel through the script, on the real scene: each key leaves the app
// in the state its button leaves it in; nudges and wheel turns move and scale the selected
// layer a step of history per gesture; the wheel scrolls the list under it; the pop-up and the
// picker keep keys from the screens behind them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "app/app_fixture.h"
#include "platform/host/state_dump.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"

namespace tarvik::testing {
namespace {

// The app's own fields and how many layers show: what a key and its button must agree on.
tv::Json appState(AppFixture& app) {
  tv::Json state = app.world().service<tv::StateDump>()->build(app.world())["state"];
  tv::Json out;
  for (const char* k : {"menuState", "historyIndex", "historyCount", "popupShown", "popupText",
                        "previewShown", "pickOpen", "tool"})
    out[k] = state[k];
  out["layers"] = app.shownLayers();
  // The selection by its place under the background (ids differ between two runs).
  const tv::GameObject* selected = app.control().ItemControl();
  out["selected"] = selected ? tv::Json(selected->transform().siblingIndex()) : tv::Json();
  if (selected == app.control().mainBG) out["selected"] = "mainBG";
  return out;
}

// A photo, two layers (the second selected), one of them moved.
void compose(AppFixture& app) {
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  app.manager().CreateNewLayer(solidPicture(120, 120, {200, 0, 0, 255}));
  app.manager().CreateNewLayer(solidPicture(100, 140, {0, 0, 200, 255}));
  app.run("wdown 0 0\nwmove 0.5 0.3\nup\nframes 1");
}

// Saves the picture to the album: the house advert, loaded in a few seconds of game time,
// shows once the save's message has been read.
void saveUntilTheAdvert(AppFixture& app) {
  app.run(
      "wait 5\ntap buttonSave\nframes 2\ntap buttonSaveDisk\nframes 2\ntap buttonOkPopup\nwait "
      "3");
}

struct KeyCase {
  const char* name;
  std::function<void(AppFixture&)> before;  // brings the screen where both are tried
  const char* key;
  const char* button;
};

class KeysLikeButtons : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysLikeButtons, LeaveTheAppAsTheButtonDoes) {
  const KeyCase& c = GetParam();
  AppFixture byKey, byButton;
  for (AppFixture* app : {&byKey, &byButton}) c.before(*app);
  const tv::Json start = appState(byKey);
  ASSERT_EQ(start, appState(byButton));
  byKey.run(std::string("key ") + c.key + "\nframes 2");
  byButton.run(std::string("tap ") + c.button + "\nframes 1");
  const tv::Json after = appState(byKey);
  EXPECT_NE(after, start) << c.key << " did nothing";
  EXPECT_EQ(after, appState(byButton)) << c.key;
}

const auto kNothing = [](AppFixture&) {};
const auto kComposed = [](AppFixture& app) { compose(app); };
const auto kUndone = [](AppFixture& app) {
  compose(app);
  app.run("tap buttonUndo\nframes 1");
};
const auto kPreview = [](AppFixture& app) {
  compose(app);
  app.run("tap buttonSave\nframes 2");
};
const auto kCameraScreen = [](AppFixture& app) { app.run("tap buttonTakePhoto\nframes 2"); };

INSTANTIATE_TEST_SUITE_P(
    Table, KeysLikeButtons,
    ::testing::Values(KeyCase{"undo", kComposed, "ctrl+z", "buttonUndo"},
                      KeyCase{"redo", kUndone, "ctrl+shift+z", "buttonRedo"},
                      KeyCase{"redoY", kUndone, "ctrl+y", "buttonRedo"},
                      KeyCase{"delete", kComposed, "delete", "buttonDelete"},
                      KeyCase{"backspace", kComposed, "backspace", "buttonDelete"},
                      KeyCase{"duplicate", kComposed, "ctrl+d", "buttonDuplicatesLayer"},
                      KeyCase{"save", kComposed, "ctrl+s", "buttonSave"},
                      KeyCase{"saveToAlbum", kPreview, "ctrl+s", "buttonSaveDisk"},
                      KeyCase{"choosePhoto", kNothing, "ctrl+o", "buttonSelectImage"},
                      KeyCase{"addPhoto", kComposed, "ctrl+o", "buttonImportLayer"},
                      // Back to the start screen, asking nothing, as its OK does with no photo.
                      KeyCase{"backFromTheCamera", kCameraScreen, "escape", "buttonSelectPhoto"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

tv::Rect onScreen(AppFixture& app, const tv::GameObject& layer) {
  const tv::Bounds b = layer.getComponent<tv::Collider2D>()->bounds();
  return app.control().cameraView->screenRect(b);
}

TEST(DesktopKeys, ABurstOfNudgesMovesByScreenPixelsAndIsOneStep) {
  AppFixture app;
  compose(app);
  tv::GameObject* layer = app.control().ItemControl();
  ASSERT_NE(layer, nullptr);
  const tv::Rect before = onScreen(app, *layer);
  const size_t steps = app.history().listSave.size();
  app.run("key right\nkey right\nkey up\nkey shift+left\nframes 1");
  const tv::Rect moved = onScreen(app, *layer);
  EXPECT_NEAR(moved.x - before.x, -8, 0.01f);
  EXPECT_NEAR(moved.y - before.y, 1, 0.01f);
  // Held until the burst rests, then one step; still selected meanwhile.
  EXPECT_EQ(app.history().listSave.size(), steps);
  app.run("wait 0.6");
  EXPECT_EQ(app.history().listSave.size(), steps + 1);
  EXPECT_EQ(app.control().ItemControl(), layer);
  // A command right after a burst comes after the burst's own step: undo takes it back.
  app.run("key down\nkey ctrl+z\nframes 1");
  EXPECT_EQ(app.history().listSave.size(), steps + 2);
  EXPECT_NEAR(onScreen(app, *app.control().ItemControl()).y - before.y, 1, 0.01f);
}

TEST(DesktopKeys, CtrlWheelOverTheLayerScalesItAboutItsCentreOneStepATurn) {
  AppFixture app;
  compose(app);
  tv::GameObject* layer = app.control().ItemControl();
  const tv::Rect before = onScreen(app, *layer);
  const tv::Vec2 centre{before.x + before.width / 2, before.y + before.height / 2};
  const std::string at = " " + std::to_string(centre.x) + " " + std::to_string(centre.y);
  const size_t steps = app.history().listSave.size();
  app.run("wheel ctrl 0 1" + at + "\nwheel ctrl 0 1" + at + "\nwait 0.6");
  const tv::Rect grown = onScreen(app, *layer);
  EXPECT_NEAR(grown.width, before.width * 1.21f, 0.5f);
  EXPECT_NEAR(grown.height, before.height * 1.21f, 0.5f);
  EXPECT_NEAR(grown.x + grown.width / 2, centre.x, 0.5f);
  EXPECT_NEAR(grown.y + grown.height / 2, centre.y, 0.5f);
  EXPECT_EQ(app.history().listSave.size(), steps + 1);
  app.run("wheel ctrl 0 -2" + at + "\nwait 0.6");
  EXPECT_NEAR(onScreen(app, *layer).width, before.width * 1.21f / 1.21f, 0.5f);
  EXPECT_EQ(app.history().listSave.size(), steps + 2);
  // Away from the layer the wheel scales nothing.
  app.run("wheel ctrl 0 3 2 2\nwait 0.6");
  EXPECT_NEAR(onScreen(app, *layer).width, before.width, 0.5f);
  EXPECT_EQ(app.history().listSave.size(), steps + 2);
}

TEST(DesktopKeys, TheWheelScrollsTheListUnderItWithinItsEnds) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    AppOptions options;
    options.width = w;
    options.height = h;
    AppFixture app(options);
    compose(app);
    const std::string where = std::to_string(w) + "x" + std::to_string(h);
    tv::GameObject* strip = app.object("contentStrip");
    const tv::Bounds b = app.object("boxBoundStrip")->getComponent<tv::Collider2D>()->bounds();
    const tv::Camera& ui = *app.object("cameraUI")->getComponent<tv::Camera>();
    const tv::Vec3 p = ui.worldToScreenPoint(b.center);
    const std::string at = " " + std::to_string(p.x) + " " + std::to_string(p.y);
    const tv::Vec3 rest = strip->transform().localPosition();
    app.run("wheel 0 -1" + at);
    const tv::Vec3 scrolled = strip->transform().localPosition();
    EXPECT_GT((scrolled - rest).magnitude(), 0.5f) << where;
    // Back past its start, it stops at its start.
    app.run("wheel 0 5" + at);
    EXPECT_LT((strip->transform().localPosition() - rest).magnitude(), 1e-3f) << where;
    // Beside the list the wheel moves nothing.
    app.run("wheel 0 -1 1 1");
    EXPECT_LT((strip->transform().localPosition() - rest).magnitude(), 1e-3f) << where;

    // Enough trees for the grid to scroll.
    for (int i = 1; i <= 60; ++i)
      writePng(app.pictures().parent_path() / "resources" / "Chi-Mua" / "2" /
                   (std::to_string(i) + ".png"),
               *solidPicture(40, 40, {90, 140, 60, 255}));
    app.run("tap buttonShowListLargeImage\ntap buttonSelectTabChi\nframes 1");
    tv::GameObject* grid = app.object("contentLargeImage");
    const tv::Camera& lib = *app.object("cameraLibrary")->getComponent<tv::Camera>();
    const tv::Vec3 g = lib.worldToScreenPoint(
        app.object("boxBoundGrid")->getComponent<tv::Collider2D>()->bounds().center);
    const float before = grid->transform().localPosition().y;
    app.run("wheel 0 -1 " + std::to_string(g.x) + " " + std::to_string(g.y));
    EXPECT_GT(grid->transform().localPosition().y, before) << where;
  }
}

TEST(DesktopKeys, UnderThePopUpOnlyEscAndEnterActAsItsButtons) {
  AppFixture app;
  compose(app);
  app.run("tap buttonCancel\nframes 1");
  ASSERT_TRUE(app.notice().shown());
  const size_t steps = app.history().listSave.size();
  app.run("key ctrl+z\nkey delete\nkey left\nframes 1");
  EXPECT_EQ(app.history().listSave.size(), steps);
  EXPECT_EQ(app.history().index, static_cast<int>(steps) - 1);
  EXPECT_EQ(app.shownLayers(), 2);
  app.run("key escape\nframes 1");
  EXPECT_FALSE(app.notice().shown());
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage);
  // Enter is the pop-up's OK: the picture is discarded.
  app.run("tap buttonCancel\nframes 1\nkey enter\nframes 2");
  EXPECT_EQ(app.menu().menuState(), MenuState::chooseImage);
  EXPECT_EQ(app.shownLayers(), 0);

  // On the start screen Esc asks whether to quit; Esc again closes the question.
  app.run("key escape\nframes 1");
  EXPECT_TRUE(app.notice().shown());
  app.run("key escape\nframes 1");
  EXPECT_FALSE(app.notice().shown());
}

TEST(DesktopKeys, TheAdvertAfterASaveKeepsTheKeysFromTheScreensBehindIt) {
  AppFixture app;
  compose(app);
  saveUntilTheAdvert(app);
  ASSERT_NE(app.world().find("adOverlay"), nullptr)
      << "no advert showed after the save: "
      << app.world().service<tv::StateDump>()->build(app.world())["state"].dump();
  const tv::Json before = appState(app);
  app.run("key ctrl+s\nkey ctrl+z\nkey delete\nframes 1");
  EXPECT_EQ(appState(app), before);
}

// Esc is the advert's alone: during the count-down it does nothing, then it closes the advert,
// and the screens behind never see it.
TEST(DesktopKeys, EscClosesTheAdvertOnceItsButtonShowsAndReachesNothingBehindIt) {
  AppFixture app;
  compose(app);
  saveUntilTheAdvert(app);
  ASSERT_NE(app.world().find("adOverlay"), nullptr);
  const tv::Json before = appState(app);
  app.run("key escape\nframes 2");
  EXPECT_NE(app.world().find("adOverlay"), nullptr);
  EXPECT_EQ(appState(app), before);
  app.run("wait 4\nkey escape\nframes 2");
  EXPECT_EQ(app.world().find("adOverlay"), nullptr);
  EXPECT_EQ(appState(app), before);
}

TEST(DesktopKeys, KeysWaitWhileThePickerIsOpenAndActOnlyWhereTheirButtonShows) {
  AppFixture app;
  compose(app);
  app.run("tap buttonImportLayer\nframes 1");
  const size_t steps = app.history().listSave.size();
  app.run("key ctrl+z\nkey ctrl+d\nframes 1");
  EXPECT_EQ(app.history().index, static_cast<int>(steps) - 1);
  EXPECT_EQ(app.shownLayers(), 2);
  app.run("pick cancel\nframes 1");
  // The background selected: its delete button is hidden, so Delete does nothing either.
  app.control().SetItemControl(app.control().mainBG);
  app.run("key delete\nframes 1");
  EXPECT_TRUE(app.control().mainBG->activeSelf());
  EXPECT_EQ(app.control().ItemControl(), app.control().mainBG);
  EXPECT_EQ(app.history().listSave.size(), steps);
}

}  // namespace
}  // namespace tarvik::testing
