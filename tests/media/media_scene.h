// The app's own scene for the media tests: built by the app's scene builder in a headless
// host on the phone's 1080 x 1920 screen, every file in a temporary folder (see AppFixture).
// The gallery is the host's scripted one, answered by the test, and the camera the host's
// filmed one; the share sheet records and the adverts are scripted, both the test's own. The
// background shows a photo of one colour from the start, installed the way the app installs
// a photo. Gives the media components and the objects they work on, and records every screen
// change the photo sources ask the hub for.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "app/manager.h"
#include "canvas/control_item.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "input/canvas_view.h"
#include "media/image_load_device.h"
#include "media/load_image_by_camera.h"
#include "media/menu_state.h"
#include "media/save_share.h"
#include "media/take_photo.h"
#include "notice/notice.h"
#include "platform/core/log.h"
#include "platform/io/app_paths.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"
#include "platform/services/fake/fake_ads.h"
#include "platform/services/fake/fake_camera.h"
#include "platform/services/fake/fake_share.h"
#include "platform/services/fake/scripted_gallery.h"
#include "scenes/main_scene.h"
#include "support/logged_errors.h"
#include "support/temp_folder.h"

namespace tarvik::testing {

// The photo on the background from the start: 200 pixels square.
inline constexpr tv::Color32 kBackgroundColor{40, 140, 60, 255};
inline constexpr tv::Color32 kCameraColor{20, 40, 220, 255};

// Writes a w x h picture of one colour as a PNG file.
void writePicture(const std::filesystem::path& file, int w, int h, tv::Color32 c);

class MediaScene {
 public:
  // cameraSource: a picture file filmed as the camera, empty for no camera; resources: a
  // resource folder AppFixture::writeResources made.
  MediaScene(const std::filesystem::path& cameraSource, const std::filesystem::path& resources);
  MediaScene(const MediaScene&) = delete;
  MediaScene& operator=(const MediaScene&) = delete;

  // Before the host, so that they outlive the scene that uses them.
  tv::FakeShare share;
  tv::FakeAds ads;

 private:
  AppFixture app_;

 public:
  // A folder for the test's own files, outside the app's folders.
  tv::testing_support::TempFolder files{"media"};
  const std::filesystem::path& dir = files.path();
  tv::World& world;
  const tv::AppPaths& paths;
  tv::Jobs& jobs;
  tv::RenderDevice* device = nullptr;
  tv::ScriptedGallery* gallery = nullptr;
  tv::FakeCamera* camera = nullptr;

  tv::Camera* cameraMain = nullptr;
  CanvasView* canvasView = nullptr;  // on cameraMain
  tv::Camera* cameraUI = nullptr;
  tv::Camera* cameraCapture = nullptr;
  tv::Camera* cameraMask = nullptr;
  Manager* manager = nullptr;
  ControlItem* control = nullptr;
  SaveStep* history = nullptr;
  ImageLoadDevice* loader = nullptr;
  LoadImageByCamera* webcam = nullptr;
  TakePhoto* snapshot = nullptr;
  SaveShare* saveShare = nullptr;
  Notice* notice = nullptr;
  tv::SpriteRenderer* mainBG = nullptr;
  tv::GameObject* stage = nullptr;
  tv::GameObject* watermark = nullptr;
  tv::GameObject* previewPanel = nullptr;
  tv::SpriteRenderer* preview = nullptr;
  tv::GameObject* shutter = nullptr;  // the camera screen's controls, hidden for a capture
  tv::SpriteRenderer* okButton = nullptr;
  tv::SpritePtr okReady, okNone;
  tv::Renderer* liveView = nullptr;
  tv::GameObject* noCamera = nullptr;
  // Every screen change the photo sources asked the hub for, in order.
  std::vector<MenuState> states;

  // One frame as the host runs it: gallery answers and camera frames first, finished
  // background work after.
  void frame();
  void frames(int n);
  // The gallery's open pick answered with path (or "" for cancel) in the next frame.
  void pick(const std::string& path);
  // The camera screen opened the way its button opens it.
  void openCamera();
  // The advert loaded and ready to show.
  void advertReady();
  // The scene built again, as a new picture does; every pointer above then is stale.
  void reload();

  // The first object of that name, active or not.
  tv::GameObject* object(const std::string& name) const { return app_.object(name); }
  size_t steps() const { return history->listSave.size(); }
  // World width of a sprite renderer's picture as drawn.
  static float drawnWidth(const tv::SpriteRenderer& r) { return r.worldBounds().size().x; }

 private:
  void findObjects();
};

// Each test gets a fresh scene with a quiet log. The resource folder, which the app only
// reads, is made once for all the tests of a suite.
class MediaSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override {
    tv::setLogQuiet(true);
    tv::clearLoggedLines();
  }
  void TearDown() override {
    media.reset();
    tv::setLogQuiet(false);
  }

  MediaScene& make(const std::filesystem::path& cameraSource = {});
  static size_t errorsLogged() { return tv::testing_support::errorsLogged(); }

  std::unique_ptr<MediaScene> media;

 private:
  static inline std::unique_ptr<tv::testing_support::TempFolder> resources_;
};

}  // namespace tarvik::testing
