// The scene's layout on the screen shapes the app supports, from 3:4 to 9:21: on every screen
// each button that is shown lies wholly on the screen, is a touch target of at least 0.8
// units of the 9:16 view, and overlaps no other button; every label's key is in the files.
#include <gtest/gtest.h>

#include <set>

#include "app/app_fixture.h"
#include "i18n/language_text.h"
#include "i18n/text_keys.h"
#include "platform/host/state_dump.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"

namespace tarvik::testing {
namespace {

struct Shape {
  int w, h;
};

// The shown buttons under root, as screen rectangles (pixels).
std::vector<std::pair<std::string, tv::Rect>> shownButtons(AppFixture& app,
                                                           const tv::GameObject& root) {
  std::vector<std::pair<std::string, tv::Rect>> out;
  const std::vector<tv::Camera*> cameras = tv::Camera::allCameras(app.world());
  // Every button is a menu field, a library item or the banner.
  std::set<const tv::GameObject*> buttons;
  auto under = [&root](const tv::GameObject* go) {
    for (const tv::Transform* t = &go->transform(); t; t = t->parent())
      if (&t->gameObject() == &root) return true;
    return false;
  };
  for (tv::GameObject* go : app.world().hierarchy()) {
    if (!go->activeInHierarchy() || !go->getComponent<tv::Collider2D>() || !under(go)) continue;
    const std::string& n = go->name();
    if (n.rfind("button", 0) == 0 || n == "banner" || n == "itemImage" || n == "itemImageLarge")
      buttons.insert(go);
  }
  for (const tv::GameObject* go : buttons) {
    const tv::Bounds b = go->getComponent<tv::Collider2D>()->bounds();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
      if (!(*it)->seesLayer(go->layer())) continue;
      const tv::Vec3 lo = (*it)->worldToScreenPoint(b.center - b.extents);
      const tv::Vec3 hi = (*it)->worldToScreenPoint(b.center + b.extents);
      out.emplace_back(go->name(), tv::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
      break;
    }
  }
  return out;
}

bool overlaps(const tv::Rect& a, const tv::Rect& b) {
  const float slack = 1.0f;  // touching edges are fine
  return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() &&
         b.y + slack < a.yMax();
}

// The buttons under the root of that name: a screen, or what covers it.
void checkScreen(AppFixture& app, const Shape& s, const std::string& screen, const char* root) {
  app.frames(1);
  // Pixels per unit of the 9:16 view; a wider screen has less height, and the start screen
  // shrinks with it.
  const float r = std::min(1.0f, 0.5625f * static_cast<float>(s.h) / static_cast<float>(s.w));
  const float unit = static_cast<float>(s.w) / 5.625f * r;
  const auto buttons = shownButtons(app, *app.object(root));
  ASSERT_FALSE(buttons.empty()) << screen;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const auto& [name, r] = buttons[i];
    const std::string where =
        screen + " " + std::to_string(s.w) + "x" + std::to_string(s.h) + ": " + name;
    // Library items scroll in and out of view; the rest stays on the screen.
    const bool scrolls = name == "itemImage" || name == "itemImageLarge";
    if (!scrolls) {
      EXPECT_GE(r.x, -0.5f) << where;
      EXPECT_GE(r.y, -0.5f) << where;
      EXPECT_LE(r.xMax(), s.w + 0.5f) << where;
      EXPECT_LE(r.yMax(), s.h + 0.5f) << where;
    }
    EXPECT_GE(std::min(r.width, r.height), 0.8f * unit - 0.5f) << where;
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      // Library items are laid out by the library and scroll under the bars.
      const std::string& other = buttons[j].first;
      if (scrolls || other == "itemImage" || other == "itemImageLarge") continue;
      EXPECT_FALSE(overlaps(r, buttons[j].second)) << where << " and " << buttons[j].first;
    }
  }
}

class SceneLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(SceneLayout, EveryShownButtonIsWholeOnScreenLargeEnoughAndAlone) {
  const Shape s = GetParam();
  AppOptions options;
  options.width = s.w;
  options.height = s.h;
  AppFixture app(options);
  checkScreen(app, s, "start", "sceneSelectImage");
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  app.manager().CreateNewLayer(solidPicture(80, 80, {0, 0, 200, 255}));
  checkScreen(app, s, "editing", "sceneHandleImage");
  app.manager().ShowChooserTabImage();
  checkScreen(app, s, "library tabs", "sceneShowImage");
  app.manager().SelectTabImage(TypeTab::all);
  checkScreen(app, s, "library grid", "sceneShowImage");
  app.manager().SetStateMenu(MenuState::handleImage);
  app.manager().SaveImage();
  checkScreen(app, s, "preview", "previewPanel");
  app.manager().ExitPreview();
  app.manager().ShowConfirmCancelImage();
  checkScreen(app, s, "pop-up", "popUpNotice");
  app.manager().GiuLaiAnh();
  app.manager().OpenWebcam();
  checkScreen(app, s, "camera", "sceneTakePhoto");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SceneLayout,
                         ::testing::Values(Shape{1080, 1440}, Shape{1080, 1920}, Shape{1080, 2520},
                                           Shape{540, 960}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(SceneLayout, TheCanvasBoxRunsFromTheTopBarToTheStripOnEveryShape) {
  for (const Shape s : {Shape{1080, 1440}, Shape{1080, 1920}, Shape{1080, 2520}}) {
    AppOptions options;
    options.width = s.w;
    options.height = s.h;
    AppFixture app(options);
    app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
    const tv::Camera& canvas = *app.control().cameraView;
    const tv::Camera& ui = *app.world().find("cameraUI")->getComponent<tv::Camera>();
    const tv::Bounds box = app.control().boxBound->bounds();
    const tv::Bounds bar = app.object("topBarArea")->getComponent<tv::Collider2D>()->bounds();
    const tv::Bounds strip = app.object("boxBoundStrip")->getComponent<tv::Collider2D>()->bounds();
    const float boxTop = canvas.worldToScreenPoint(box.center + box.extents).y;
    const float boxBottom = canvas.worldToScreenPoint(box.center - box.extents).y;
    EXPECT_NEAR(boxTop, ui.worldToScreenPoint(bar.center - bar.extents).y, 0.5f) << s.h;
    EXPECT_NEAR(boxBottom, ui.worldToScreenPoint(strip.center + strip.extents).y, 0.5f) << s.h;
  }
}

TEST(SceneLabels, EveryKeyOfTheSceneIsAKeyOfTheLanguageFiles) {
  AppFixture app;
  const std::set<std::string_view> known(textKey::kAll.begin(), textKey::kAll.end());
  int keyed = 0;
  for (LanguageText* t : app.world().findObjectsOfType<LanguageText>(true)) {
    if (t->key.empty()) continue;
    ++keyed;
    EXPECT_TRUE(known.count(t->key)) << t->gameObject().name() << ": " << t->key;
  }
  EXPECT_GT(keyed, 25);
}

TEST(SceneDump, CarriesTheScreenTheLanguageAndThePopUp) {
  AppFixture app;
  const fs::path file = app.dataDir() / "state.json";
  app.run("key escape\ndump " + file.string());
  const std::vector<uint8_t> bytes = *tv::readFile(file);
  const tv::Json state = tv::Json::parse(bytes.begin(), bytes.end())["state"];
  EXPECT_EQ(state["menuState"], "chooseImage");
  EXPECT_EQ(state["language"], "english");
  EXPECT_EQ(state["popupShown"], true);
  EXPECT_EQ(state["popupText"], "Quit the app?");
  app.run("tap buttonCancelPopup\ntap buttonLanguage\ndump " + file.string());
  const std::vector<uint8_t> after = *tv::readFile(file);
  const tv::Json next = tv::Json::parse(after.begin(), after.end())["state"];
  EXPECT_EQ(next["popupShown"], false);
  EXPECT_TRUE(next["popupText"].is_null());
  EXPECT_EQ(next["language"], "japan");
}

}  // namespace
}  // namespace tarvik::testing
