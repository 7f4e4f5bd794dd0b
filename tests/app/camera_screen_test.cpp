// The camera screen: its controls read over whatever the camera films, the photo the shutter
// takes leaves them out, and the camera runs only while the screen is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app_fixture.h"
#include "media/load_image_by_camera.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/services/fake/fake_camera.h"

namespace tarvik::testing {
namespace {

constexpr tv::Color32 kWhite{255, 255, 255, 255};
constexpr tv::Color32 kGrey{128, 128, 128, 255};

// Options for a window of w x h whose camera films one picture of colour c, kept in folder.
AppOptions filming(const fs::path& folder, tv::Color32 c, int w = 1080, int h = 1920) {
  const fs::path film = folder / "film.png";
  writePng(film, *solidPicture(640, 480, c));
  AppOptions options;
  options.width = w;
  options.height = h;
  options.cameraSource = film.string();
  return options;
}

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
    AppFixture app(filming(films.path(), kWhite, w, h));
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

// However the screen is left, the camera goes with it (a desktop camera's light goes off), and
// the screen opened again films with one new stream.
TEST(CameraScreen, LeavingItLetsTheCameraGoAndOpeningItAgainStartsOneStream) {
  const tv::testing_support::TempFolder films("film");
  struct Case {
    const char* name;
    const char* leave;  // script lines, on the live camera screen
    MenuState then;
  };
  for (const Case& c : {
           Case{"OK with nothing taken", "tap buttonSelectPhoto", MenuState::chooseImage},
           Case{"Esc", "key escape", MenuState::chooseImage},
           Case{"Esc with a photo taken", "tap buttonTake\nframes 2\nkey escape",
                MenuState::chooseImage},
           Case{"OK with a photo", "tap buttonTake\nframes 2\ntap buttonSelectPhoto",
                MenuState::handleImage},
       }) {
    SCOPED_TRACE(c.name);
    AppFixture app(filming(films.path(), kGrey));
    auto* camera = dynamic_cast<tv::FakeCamera*>(app.world().service<tv::CameraService>());
    ASSERT_TRUE(camera);
    app.run("tap buttonTakePhoto\nframes 2");
    ASSERT_EQ(app.state()["cameraPlaying"], true);
    const std::shared_ptr<tv::CameraStream> first = app.hub<LoadImageByCamera>()->webCam;
    ASSERT_TRUE(first);
    app.run(c.leave);
    app.frames(2);
    EXPECT_EQ(app.menu().menuState(), c.then);
    EXPECT_EQ(app.state()["cameraPlaying"], false);
    EXPECT_FALSE(first->isPlaying());
    if (c.then != MenuState::chooseImage) continue;
    app.run("tap buttonTakePhoto\nframes 2");
    EXPECT_EQ(app.state()["cameraPlaying"], true);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(camera->streamsOpened(), 2);
  }
}

// A hidden window stops the live view, which comes back with the window; a photo taken, or
// another screen, stays without a stream.
TEST(CameraScreen, AHiddenWindowStopsTheLiveViewUntilItIsShownAgain) {
  const tv::testing_support::TempFolder films("film");
  struct Case {
    const char* name;
    const char* before;  // script lines, from the start screen
    bool liveAgain;
  };
  for (const Case& c : {
           Case{"live view", "tap buttonTakePhoto\nframes 2", true},
           Case{"photo taken", "tap buttonTakePhoto\nframes 2\ntap buttonTake\nframes 2", false},
           Case{"start screen", "frames 2", false},
           Case{"camera screen left", "tap buttonTakePhoto\nframes 2\nkey escape\nframes 2", false},
       }) {
    SCOPED_TRACE(c.name);
    AppFixture app(filming(films.path(), kGrey));
    auto* camera = dynamic_cast<tv::FakeCamera*>(app.world().service<tv::CameraService>());
    ASSERT_TRUE(camera);
    app.run(c.before);
    const int opened = camera->streamsOpened();
    const std::shared_ptr<tv::CameraStream> before = app.hub<LoadImageByCamera>()->webCam;
    const tv::Json photo = app.state()["cameraPhoto"];
    tv::HostAppControl& window = app.host->services().appControl();
    window.setHidden(true);
    EXPECT_EQ(app.state()["cameraPlaying"], false);
    if (before) {
      EXPECT_FALSE(before->isPlaying());
    }
    window.setHidden(false);
    app.frames(2);
    EXPECT_EQ(app.state()["cameraPlaying"], c.liveAgain);
    EXPECT_EQ(camera->streamsOpened(), opened + (c.liveAgain ? 1 : 0));
    EXPECT_EQ(app.state()["cameraPhoto"], photo);
  }
}

// Quitting lets the camera go before the scene is taken down.
TEST(CameraScreen, QuittingLetsTheCameraGo) {
  const tv::testing_support::TempFolder films("film");
  AppFixture app(filming(films.path(), kGrey));
  app.run("tap buttonTakePhoto\nframes 2");
  const std::shared_ptr<tv::CameraStream> stream = app.hub<LoadImageByCamera>()->webCam;
  ASSERT_TRUE(stream && stream->isPlaying());
  app.quit();
  EXPECT_FALSE(stream->isPlaying());
  EXPECT_EQ(app.state()["cameraPlaying"], false);
}

}  // namespace
}  // namespace tarvik::testing
