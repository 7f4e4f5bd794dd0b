// The erase screen of the real scene on the screen shapes the app supports, from 9:21 to 21:9,
// and after the window changes shape while a layer is open: its controls stay whole on the
// screen, the guard that keeps presses on the interface from erasing covers the bars exactly up
// to the canvas, and the canvas itself still erases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/app_fixture.h"
#include "canvas/erase_image.h"
#include "canvas/image.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"

namespace tarvik::testing {
namespace {

struct Shape {
  int w, h;
};

tv::Camera& cameraNamed(AppFixture& app, const char* name) {
  return *app.object(name)->getComponent<tv::Camera>();
}

tv::Rect screenRect(const tv::Camera& cam, tv::Vec3 centre, tv::Vec3 half) {
  const tv::Vec3 lo = cam.worldToScreenPoint(centre - half);
  const tv::Vec3 hi = cam.worldToScreenPoint(centre + half);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// A 2D collider's rectangle on the screen, through the camera that draws its layer.
tv::Rect onScreen(AppFixture& app, const tv::GameObject& go, const char* camera) {
  const tv::Bounds b = go.getComponent<tv::Collider2D>()->bounds();
  return screenRect(cameraNamed(app, camera), b.center, b.extents);
}

bool contains(const tv::Rect& outer, const tv::Rect& inner) {
  const float slack = 0.5f;
  return outer.x <= inner.x + slack && outer.y <= inner.y + slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

double erased(AppFixture& app) {
  const tv::TexturePtr mask = app.control().ItemControl()->getComponent<Image>()->mask();
  double sum = 0;
  for (int j = 0; j < mask->height(); ++j)
    for (int i = 0; i < mask->width(); ++i) sum += mask->getPixel32(i, j).a;
  return sum;
}

void checkEraseScreen(AppFixture& app, const std::string& where) {
  const int w = app.world().screenWidth(), h = app.world().screenHeight();
  const tv::Rect screen{0, 0, static_cast<float>(w), static_cast<float>(h)};
  ASSERT_TRUE(app.object("sceneErase")->activeInHierarchy()) << where;
  const char* controls[] = {"buttonEraseDone", "barBrushSize", "handleBrushSize"};
  for (const char* name : controls)
    EXPECT_TRUE(contains(screen, onScreen(app, *app.object(name), "cameraUI"))) << where << name;

  // The guard's boxes, one over each bar, seen through the eraser's camera: together they hold
  // every control, and each reaches exactly to the canvas's edge without covering it.
  const tv::GameObject& guard = *app.object("buttonBrushSize");
  std::vector<tv::Rect> boxes;
  for (const tv::BoxCollider* box : guard.getComponents<tv::BoxCollider>())
    boxes.push_back(screenRect(cameraNamed(app, "cameraMain"),
                               guard.transform().position() + box->center(), box->size() / 2.0f));
  ASSERT_EQ(boxes.size(), 2u) << where;
  for (const char* name :
       {"buttonEraseDone", "barBrushSize", "boxBoundStrip", "buttonUndo", "buttonSave"}) {
    const tv::Rect control = onScreen(app, *app.object(name), "cameraUI");
    bool held = false;
    for (const tv::Rect& g : boxes) held = held || contains(g, control);
    EXPECT_TRUE(held) << where << name;
  }
  const tv::Rect canvas = onScreen(app, *app.object("boxBound"), "cameraMain");
  for (const tv::Rect& g : boxes) {
    const float gap = std::min({std::abs(g.yMax() - canvas.y), std::abs(g.y - canvas.yMax()),
                                std::abs(g.xMax() - canvas.x), std::abs(g.x - canvas.xMax())});
    EXPECT_LT(gap, 1.0f) << where << "a guard box away from the canvas";
    const float overX = std::min(g.xMax(), canvas.xMax()) - std::max(g.x, canvas.x);
    const float overY = std::min(g.yMax(), canvas.yMax()) - std::max(g.y, canvas.y);
    EXPECT_FALSE(overX > 1.0f && overY > 1.0f) << where << "a guard box over the canvas";
  }
}

class EraseScreenFit : public ::testing::TestWithParam<Shape> {};

TEST_P(EraseScreenFit, ControlsOnScreenGuardUnderTheCanvasCanvasErases) {
  const Shape s = GetParam();
  AppOptions options;
  options.width = s.w;
  options.height = s.h;
  AppFixture app(options);
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  app.manager().CreateNewLayer(solidPicture(300, 300, {0, 0, 200, 255}));
  app.run("frames 1\ntap buttonErase\nframes 1");
  ASSERT_TRUE(app.hub<EraseImage>()->erasing());
  const std::string where = std::to_string(s.w) + "x" + std::to_string(s.h) + " ";
  checkEraseScreen(app, where);

  // Dragging the slider to its end widens the brush and erases nothing.
  const tv::Rect bar = onScreen(app, *app.object("barBrushSize"), "cameraUI");
  const float barY = bar.y + bar.height / 2;
  app.run("press handleBrushSize\nmove " + std::to_string(bar.x + bar.width * 0.6f) + " " +
          std::to_string(barY) + "\nmove " + std::to_string(bar.xMax() + 20) + " " +
          std::to_string(barY) + "\nup");
  EXPECT_EQ(app.hub<EraseImage>()->SizeBrush(), 40) << where;
  EXPECT_EQ(erased(app), 0) << where;

  // A stroke across the layer's middle erases it.
  const tv::Vec3 mid = cameraNamed(app, "cameraMain")
                           .worldToScreenPoint(app.control().ItemControl()->transform().position());
  app.run("down " + std::to_string(mid.x - 60) + " " + std::to_string(mid.y) + "\nmove " +
          std::to_string(mid.x) + " " + std::to_string(mid.y) + "\nmove " +
          std::to_string(mid.x + 60) + " " + std::to_string(mid.y) + "\nup");
  EXPECT_GT(erased(app), 0) << where;
}

INSTANTIATE_TEST_SUITE_P(Shapes, EraseScreenFit,
                         ::testing::Values(Shape{768, 1024}, Shape{540, 960}, Shape{1080, 1920},
                                           Shape{540, 1260}, Shape{1080, 2340}, Shape{1920, 1080},
                                           Shape{2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

// The done button's word keeps close to its set size and stands inside the button in every
// language, portrait and landscape ("Selesai" was shrunk to three fifths of it).
TEST(EraseScreenFit, TheDoneButtonsWordIsReadableInEveryLanguage) {
  for (const char* language : {"en_GB.UTF-8", "vi_VN.UTF-8", "ja_JP.UTF-8", "id_ID.UTF-8"})
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(w) + "x" + std::to_string(h));
      AppOptions options;
      options.width = w;
      options.height = h;
      options.systemLanguage = language;
      AppFixture app(options);
      app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
      app.manager().CreateNewLayer(solidPicture(300, 300, {0, 0, 200, 255}));
      app.run("frames 1\ntap buttonErase\nframes 2");
      tv::GameObject* done = app.object("buttonEraseDone");
      ASSERT_TRUE(done);
      const tv::TextLabel* word = nullptr;
      for (tv::Transform* child : done->transform().children())
        if (child->gameObject().name() == "caption")
          word = child->gameObject().getComponent<tv::TextLabel>();
      ASSERT_TRUE(word);
      EXPECT_GE(word->characterSize(), 0.8f * 0.22f) << word->text();
      const tv::Bounds text = word->worldBounds(),
                       button = done->getComponent<tv::SpriteRenderer>()->worldBounds();
      EXPECT_GE(text.min().x, button.min().x) << word->text();
      EXPECT_LE(text.max().x, button.max().x) << word->text();
    }
}

TEST(EraseScreenFit, FollowsTheWindowToAWideAndATallShapeWhileErasing) {
  AppFixture app;
  app.run("tap buttonSelectImage\npick " + app.photo("bg.png", 400, 300) + "\nframes 1");
  app.manager().CreateNewLayer(solidPicture(300, 300, {0, 0, 200, 255}));
  app.run("frames 1\ntap buttonErase\nframes 1");
  for (const Shape s : {Shape{768, 1024}, Shape{1920, 1080}, Shape{540, 1260}, Shape{1080, 1920}}) {
    app.world().setScreenSize(s.w, s.h);
    app.frames(1);
    checkEraseScreen(app, "resized to " + std::to_string(s.w) + "x" + std::to_string(s.h) + " ");
  }
}

}  // namespace
}  // namespace tarvik::testing
