// The camera screen's controls over whatever the camera films: their captions read over a
// white scene, and the photo the shutter takes leaves them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app_fixture.h"
#include "media/load_image_by_camera.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"

namespace tarvik::testing {
namespace {

constexpr tv::Color32 kWhite{255, 255, 255, 255};

// The darkest and lightest pixels (sum of r, g and b) of the screen where the label is.
std::pair<int, int> rangeUnder(const AppFixture& app, const tv::Texture2D& shot,
                               const tv::GameObject& label) {
  const tv::Camera* cam = tv::Camera::drawing(app.world(), label.layer());
  const auto* text = label.getComponent<tv::TextLabel>();
  if (!cam || !text) return {0, 0};
  const tv::Bounds b = text->worldBounds();
  const tv::Vec3 lo = cam->worldToScreenPoint(b.min()), hi = cam->worldToScreenPoint(b.max());
  int darkest = 3 * 255, lightest = 0;
  for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(shot.height(), int(hi.y)); ++y)
    for (int x = std::max(0, static_cast<int>(lo.x)); x < std::min(shot.width(), int(hi.x)); ++x) {
      const tv::Color32 c = shot.getPixel32(x, y);
      darkest = std::min(darkest, c.r + c.g + c.b);
      lightest = std::max(lightest, c.r + c.g + c.b);
    }
  return {darkest, lightest};
}

TEST(CameraScreen, ItsCaptionsReadOverAWhiteSceneAndThePhotoLeavesThemOut) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    const tv::testing_support::TempFolder films("film");
    const fs::path film = films / "white.png";
    writePng(film, *solidPicture(640, 480, kWhite));
    AppOptions options;
    options.width = w;
    options.height = h;
    options.cameraSource = film.string();
    AppFixture app(options);
    app.tap("buttonTakePhoto");
    app.frames(10);
    ASSERT_EQ(app.menu().menuState(), MenuState::takePhoto);
    auto* device = app.world().service<tv::RenderDevice>();
    const tv::TexturePtr shot = device->screenshot();
    ASSERT_TRUE(shot);
    for (const char* button : {"buttonTake", "buttonSelectPhoto"}) {
      tv::GameObject* caption = nullptr;
      for (tv::Transform* child : app.object(button)->transform().children())
        if (child->gameObject().name() == "caption") caption = &child->gameObject();
      ASSERT_TRUE(caption) << button;
      const auto [darkest, lightest] = rangeUnder(app, *shot, *caption);
      // Light ink needs a darker ground than the white scene to be read.
      EXPECT_LT(darkest, 3 * 170) << button;
      EXPECT_GT(lightest - darkest, 3 * 60) << button;
    }
    app.tap("buttonTake");
    app.frames(2);
    const tv::TexturePtr photo = app.hub<LoadImageByCamera>()->texture;
    ASSERT_TRUE(photo);
    int notWhite = 0;
    for (int y = 0; y < photo->height(); ++y)
      for (int x = 0; x < photo->width(); ++x) notWhite += !(photo->getPixel32(x, y) == kWhite);
    EXPECT_EQ(notWhite, 0) << "of " << photo->width() << " x " << photo->height();
  }
}

// Without a camera the screen says so once, in its own label, and says it again when the
// shutter is tried.
TEST(CameraScreen, WithoutACameraItSaysSoOnce) {
  AppFixture app;
  app.tap("buttonTakePhoto");
  app.frames(3);
  ASSERT_EQ(app.menu().menuState(), MenuState::takePhoto);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_TRUE(app.object("noCamera"));
    EXPECT_TRUE(app.object("noCamera")->activeInHierarchy());
    EXPECT_EQ(app.object("noCameraText")->getComponent<tv::TextLabel>()->text(), "No camera found");
    EXPECT_TRUE(app.state()["toast"].is_null()) << app.state()["toast"];
    app.tap("buttonTake");
    app.frames(3);
  }
}

}  // namespace
}  // namespace tarvik::testing
