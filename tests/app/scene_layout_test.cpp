// The scene's layout on every window shape, from a 9:21 phone to a 21:9 monitor and the
// smallest window, read the way a script reads it: from the state dump's screen rectangles. On
// every screen each shown button lies wholly on the screen, is at least 0.8 interface units
// tall and wide, and overlaps no other button; what covers the window covers all of it; on the
// editing screen the photo and the selected layer's handles lie inside the free area between the
// bars, and a new layer appears at its centre.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "app/app_fixture.h"
#include "canvas/erase_image.h"
#include "canvas/image.h"
#include "i18n/language_text.h"
#include "i18n/text_keys.h"
#include "input/slider.h"
#include "platform/host/state_dump.h"
#include "platform/render/camera.h"
#include "scenes/layout_director.h"

namespace tarvik::testing {
namespace {

struct Shape {
  int w, h;
};

tv::Rect rect(const tv::Json& r) {
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

bool inside(const tv::Rect& outer, const tv::Rect& inner, float slack = 0.5f) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

bool overlaps(const tv::Rect& a, const tv::Rect& b) {
  const float slack = 1.0f;  // touching edges are fine
  return a.x + slack < b.xMax() && b.x + slack < a.xMax() && a.y + slack < b.yMax() &&
         b.y + slack < a.yMax();
}

// One state dump, with its objects by id and by name.
class Dump {
 public:
  explicit Dump(AppFixture& app) : json_(app.world().service<tv::StateDump>()->build(app.world())) {
    for (const tv::Json& o : json_["objects"]) {
      byId_[o["id"].get<int64_t>()] = &o;
      byName_.emplace(o["name"].get<std::string>(), &o);
    }
  }
  // The first shown object of that name.
  const tv::Json* shown(const std::string& name) const {
    auto [b, e] = byName_.equal_range(name);
    for (auto it = b; it != e; ++it)
      if ((*it->second)["activeInHierarchy"] == true) return it->second;
    return nullptr;
  }
  tv::Rect screenRect(const std::string& name) const {
    const tv::Json* o = shown(name);
    return o && o->contains("screenRect") ? rect((*o)["screenRect"]) : tv::Rect{};
  }
  // Screen pixels per world unit of a camera.
  float unit(const std::string& camera) const {
    const tv::Json& c = *shown(camera);
    return c["pixelRect"][3].get<float>() / (2 * c["orthographicSize"].get<float>());
  }
  bool under(const tv::Json& o, const std::string& root) const {
    for (const tv::Json* at = &o; at;) {
      if ((*at)["name"] == root) return true;
      const tv::Json& parent = (*at)["parent"];
      at = parent.is_null() ? nullptr : byId_.at(parent.get<int64_t>());
    }
    return false;
  }
  // The touch areas of the shown buttons under root.
  std::vector<std::pair<std::string, tv::Rect>> buttons(const std::string& root) const {
    std::vector<std::pair<std::string, tv::Rect>> out;
    for (const tv::Json& o : json_["objects"]) {
      const std::string name = o["name"];
      const bool button = name.rfind("button", 0) == 0 || name == "banner" || item(name);
      if (!button || o["activeInHierarchy"] != true || !o.contains("colliderRect")) continue;
      if (under(o, root)) out.emplace_back(name, rect(o["colliderRect"]));
    }
    return out;
  }
  static bool item(const std::string& name) {
    return name == "itemImage" || name == "itemImageLarge";
  }

 private:
  tv::Json json_;
  std::map<int64_t, const tv::Json*> byId_;
  std::multimap<std::string, const tv::Json*> byName_;
};

std::string named(const Shape& s, const std::string& screen) {
  return screen + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
}

// The buttons under the root of that name: a screen, or what covers it.
void checkButtons(AppFixture& app, const Shape& s, const std::string& screen, const char* root) {
  app.frames(1);
  const Dump d(app);
  const float unit = d.unit("cameraUI");
  const tv::Rect window{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
  const auto buttons = d.buttons(root);
  ASSERT_FALSE(buttons.empty()) << named(s, screen);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const auto& [name, r] = buttons[i];
    const std::string where = named(s, screen) + ": " + name;
    // Library items scroll in and out of view; the rest stays on the screen.
    if (!Dump::item(name)) {
      EXPECT_TRUE(inside(window, r)) << where;
    }
    EXPECT_GE(std::min(r.width, r.height), 0.8f * unit - 0.5f) << where;
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      // Library items are laid out by the library and scroll under the bars.
      if (Dump::item(name) || Dump::item(buttons[j].first)) continue;
      EXPECT_FALSE(overlaps(r, buttons[j].second)) << where << " and " << buttons[j].first;
    }
  }
}

void checkCovers(AppFixture& app, const Shape& s, const std::string& screen, const char* cover) {
  const Dump d(app);
  const tv::Rect window{0, 0, static_cast<float>(s.w), static_cast<float>(s.h)};
  EXPECT_TRUE(inside(d.screenRect(cover), window, 1.0f)) << named(s, screen) << ": " << cover;
}

// The photo whole inside the free area, the layer at its centre, the handles of both clear of
// the bars.
void checkCanvas(AppFixture& app, const Shape& s, tv::GameObject* layer) {
  const Dump d(app);
  const tv::Rect area = d.screenRect("boxBound");
  const std::string where = named(s, "editing");
  ASSERT_GT(area.width, 0) << where;
  EXPECT_TRUE(inside(area, d.screenRect("mainBG"))) << where;
  const tv::Rect l = rect((*d.shown(layer->name()))["screenRect"]);
  EXPECT_NEAR(l.x + l.width / 2, area.x + area.width / 2, 1.0f) << where;
  EXPECT_NEAR(l.y + l.height / 2, area.y + area.height / 2, 1.0f) << where;
  for (const char* h : {"scaleTop", "scaleBottom", "rotate"})
    EXPECT_TRUE(inside(area, d.screenRect(h))) << where << ": " << h;
  if (s.w > s.h) {
    for (const char* h : {"scaleLeft", "scaleRight"})
      EXPECT_TRUE(inside(area, d.screenRect(h))) << where << ": " << h;
  }
}

class SceneLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(SceneLayout, EveryScreenFitsTheWindow) {
  const Shape s = GetParam();
  AppOptions options;
  options.width = s.w;
  options.height = s.h;
  AppFixture app(options);
  checkButtons(app, s, "start", "sceneSelectImage");
  checkCovers(app, s, "start", "background");
  // A tall photo: the phone's scale would not fit it on most shapes.
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 300, 500) + "\nframes 1");
  checkCanvas(app, s, app.control().mainBG);
  tv::GameObject* layer = app.manager().CreateNewLayer(solidPicture(256, 256, {0, 0, 200, 255}));
  ASSERT_NE(layer, nullptr);
  app.frames(1);
  checkCanvas(app, s, layer);
  checkButtons(app, s, "editing", "sceneHandleImage");
  app.manager().EraseLayer();
  checkButtons(app, s, "erase", "sceneHandleImage");
  checkButtons(app, s, "erase panel", "sceneErase");
  checkCovers(app, s, "erase", "eraseShade");
  app.manager().DoneErase();
  app.manager().ShowChooserTabImage();
  checkButtons(app, s, "library tabs", "sceneShowImage");
  checkCovers(app, s, "library", "background");
  app.manager().SelectTabImage(TypeTab::all);
  checkButtons(app, s, "library grid", "sceneShowImage");
  // A tap on a shown item of the grid adds its layer, whatever the other views show.
  const int before = app.shownLayers();
  app.run("tap itemImageLarge 2");
  EXPECT_EQ(app.menu().menuState(), MenuState::handleImage) << named(s, "library grid");
  EXPECT_EQ(app.shownLayers(), before + 1) << named(s, "library grid");
  app.manager().SaveImage();
  checkButtons(app, s, "preview", "previewPanel");
  checkCovers(app, s, "preview", "previewShield");
  {
    // The preview's bars never cover the picture.
    const Dump d(app);
    const tv::Rect picture = d.screenRect("showImage");
    for (const auto& [name, r] : d.buttons("previewPanel"))
      EXPECT_FALSE(overlaps(picture, r)) << named(s, "preview") << ": " << name;
    for (const char* bar : {"previewTopFill", "previewBottomFill"}) {
      if (d.shown(bar)) {
        EXPECT_FALSE(overlaps(picture, d.screenRect(bar))) << named(s, bar);
      }
    }
  }
  app.manager().ExitPreview();
  app.manager().ShowConfirmCancelImage();
  checkButtons(app, s, "pop-up", "popUpNotice");
  checkCovers(app, s, "pop-up", "scrim");
  app.manager().GiuLaiAnh();
  app.manager().OpenWebcam();
  checkButtons(app, s, "camera", "sceneTakePhoto");
  checkCovers(app, s, "camera", "cameraBackground");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SceneLayout,
                         ::testing::Values(Shape{720, 1280}, Shape{1080, 1920}, Shape{1080, 2340},
                                           Shape{1536, 2048}, Shape{1920, 1080}, Shape{2560, 1080},
                                           Shape{180, 320}, Shape{600, 320}, Shape{1000, 1000}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// On the phone's own shape the photo keeps the phone's scale and place, the cameras their sizes,
// and a new layer lands on the world's origin.
TEST(SceneLayout, ThePhoneShapeKeepsThePhonesNumbers) {
  AppFixture app;
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 1024, 700) + "\nframes 1");
  const tv::Transform& bg = app.control().mainBG->transform();
  const float s = (10.0f - 1.8f) * 100.0f / 512.0f * 1080.0f / 1920.0f;
  EXPECT_TRUE(tv::exactlyEqual(bg.localScale(), {s, s, s}));
  EXPECT_TRUE(tv::exactlyEqual(bg.localPosition(), {0, 1.1f, 1}));
  EXPECT_EQ(app.control().cameraView->orthographicSize(), 5.0f);
  tv::GameObject* layer = app.manager().CreateNewLayer(solidPicture(64, 64, {0, 0, 200, 255}));
  EXPECT_TRUE(tv::exactlyEqual(layer->transform().position(), {0, 0, -1}));

  AppOptions tall;
  tall.height = 2340;
  AppFixture taller(tall);
  for (const char* camera : {"cameraMain", "cameraUI"})
    EXPECT_EQ(taller.object(camera)->getComponent<tv::Camera>()->orthographicSize(), 6.09375f)
        << camera;
}

// In a landscape window the strip's two columns stand in the middle of the right panel, with
// equal margins, centred over the layer buttons' grid.
TEST(SceneLayout, TheLandscapePanelsColumnsAreCentred) {
  for (const Shape s : {Shape{1920, 1080}, Shape{2560, 1080}, Shape{1280, 800}, Shape{640, 480}}) {
    AppOptions options;
    options.width = s.w;
    options.height = s.h;
    AppFixture app(options);
    app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
    const Dump d(app);
    const std::string where = named(s, "editing");
    const tv::Rect panel = d.screenRect("dockFill");
    std::vector<tv::Rect> tiles;
    for (const auto& [name, r] : d.buttons("sceneHandleImage"))
      if (name == "itemImage") tiles.push_back(r);
    ASSERT_GE(tiles.size(), 2u) << where;
    const float left = tiles[0].x - panel.x, right = panel.xMax() - tiles[1].xMax();
    EXPECT_GT(left, 2.0f) << where;
    EXPECT_NEAR(left, right, 1.0f) << where;
    const tv::Rect middle = d.screenRect("buttonFlipY");
    EXPECT_NEAR(tiles[0].x + (tiles[1].xMax() - tiles[0].x) / 2, middle.x + middle.width / 2, 1.0f)
        << where;
  }
}

// A window dragged through several shapes, and through one pixel, while the editing screen
// shows: each real size is laid out as if the app had started in it.
TEST(SceneLayout, EveryResizeLaysTheSceneOutAgain) {
  AppFixture app;
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  tv::GameObject* layer = app.manager().CreateNewLayer(solidPicture(256, 256, {0, 0, 200, 255}));
  for (const Shape s : {Shape{1920, 1080}, Shape{1, 1}, Shape{0, 0}, Shape{720, 1280},
                        Shape{2560, 1080}, Shape{1080, 1920}}) {
    app.world().setScreenSize(s.w, s.h);
    app.frames(1);
    if (s.w < 100) continue;
    app.control().SetItemControl(layer);
    app.frames(1);
    checkCanvas(app, s, layer);
    checkButtons(app, s, "editing", "sceneHandleImage");
  }
}

tv::Vec2 onScreen(const tv::Camera& cam, tv::Vec3 world) {
  return cam.worldToScreenPoint(world).xy();
}

std::string at(tv::Vec2 p) {
  return std::to_string(p.x) + " " + std::to_string(p.y);
}

// The window changes shape in every frame of a drag, an erase stroke and an open pop-up: the
// grip holds (the layer keeps its offset from the point under the finger), the stroke erases,
// the pop-up stays and covers the window, and nothing becomes infinite or NaN.
TEST(SceneLayout, ResizedEveryFrameDuringADragAStrokeAndAPopUp) {
  const Shape shapes[] = {{1080, 1920}, {1920, 1080}, {720, 1280}, {2560, 1080}, {1, 1}, {0, 0}};
  AppFixture app;
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  tv::GameObject* layer = app.manager().CreateNewLayer(solidPicture(200, 200, {0, 0, 200, 255}));
  app.frames(1);
  const tv::Camera& cam = *app.control().cameraView;
  auto finite = [](tv::Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };

  // A drag: down on the layer's centre, then a move in every frame of a new shape.
  app.run("down " + at(onScreen(cam, layer->transform().position())));
  const tv::Vec3 grip =
      cam.screenToWorldPoint({app.runner->pointer().x, app.runner->pointer().y, 0}) -
      layer->transform().position();
  for (int i = 0; i < 10; ++i) {
    const Shape s = shapes[i % std::size(shapes)];
    app.world().setScreenSize(s.w, s.h);
    const float x = static_cast<float>(s.w) * 0.5f + static_cast<float>(i % 3) * 3;
    app.run("move " + at({x, static_cast<float>(s.h) * 0.5f}));
    ASSERT_TRUE(finite(layer->transform().position())) << i;
    ASSERT_TRUE(std::isfinite(cam.orthographicSize()) && cam.orthographicSize() > 0) << i;
    if (s.w < 100) continue;
    const tv::Vec3 under = cam.screenToWorldPoint({x, static_cast<float>(s.h) * 0.5f, 0});
    EXPECT_NEAR(under.x - layer->transform().position().x, grip.x, 1e-3f) << i;
    EXPECT_NEAR(under.y - layer->transform().position().y, grip.y, 1e-3f) << i;
  }
  app.world().setScreenSize(1080, 1920);
  const size_t steps = app.history().listSave.size();
  app.run("up\nframes 1");
  EXPECT_EQ(app.history().listSave.size(), steps + 1);

  // A stroke across the layer while the window keeps changing.
  app.control().SetItemControl(layer);
  app.manager().EraseLayer();
  Slider& brush = *app.hub<EraseImage>()->sliderBrush;
  brush.SetValue(brush.maxValue);
  app.frames(1);
  app.run("down " + at(onScreen(cam, layer->transform().position())));
  auto* layout = app.world().findObjectOfType<LayoutDirector>();
  for (int i = 0; i < 10; ++i) {
    const Shape s = shapes[i % std::size(shapes)];
    // The new shape laid out first, to aim at the layer as it will show.
    app.world().setScreenSize(s.w, s.h);
    if (s.w > 0) layout->Arrange(s.w, s.h);
    app.run("move " + at(onScreen(cam, layer->transform().position() +
                                           tv::Vec3{0.1f * static_cast<float>(i % 4), 0, 0})));
  }
  app.world().setScreenSize(1080, 1920);
  app.run("up\nframes 1");
  const tv::TexturePtr mask = layer->getComponent<Image>()->mask();
  int erased = 0;
  for (const tv::Color32& px : mask->getPixels32()) erased += px.a > 0;
  EXPECT_GT(erased, 0);
  EXPECT_TRUE(finite(layer->transform().lossyScale()));
  app.manager().DoneErase();

  // The pop-up through every shape: still there, covering each.
  app.manager().ShowConfirmCancelImage();
  for (const Shape s : shapes) {
    app.world().setScreenSize(s.w, s.h);
    app.frames(1);
    ASSERT_TRUE(app.notice().shown());
    if (s.w > 0) checkCovers(app, s, "pop-up", "scrim");
  }
  app.world().setScreenSize(1080, 1920);
  app.frames(1);
  checkButtons(app, {1080, 1920}, "pop-up", "popUpNotice");
}

// A photo placed in a wide window stays whole when the window turns narrow: the canvas's view
// zooms out, the composition itself keeps its size and place.
TEST(SceneLayout, AWindowTooSmallForThePhotoZoomsTheViewNotTheComposition) {
  AppOptions options;
  options.width = 1920;
  options.height = 1080;
  AppFixture app(options);
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  const tv::Vec3 scale = app.control().mainBG->transform().lossyScale();
  const tv::Vec3 place = app.control().mainBG->transform().position();
  app.world().setScreenSize(540, 960);
  app.frames(1);
  checkCanvas(app, {540, 960}, app.control().mainBG);
  EXPECT_TRUE(tv::exactlyEqual(app.control().mainBG->transform().lossyScale(), scale));
  EXPECT_TRUE(tv::exactlyEqual(app.control().mainBG->transform().position(), place));
  // Back in the wide window the view is the interface's scale again.
  app.world().setScreenSize(1920, 1080);
  app.frames(1);
  const Dump d(app);
  EXPECT_NEAR(d.unit("cameraMain"), d.unit("cameraUI"), 1e-3f);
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
