/*
 * Builds the app's main scene in a headless host and gives tests direct pointers into it. The
 * constructor starts the host, looks the objects up, installs a plain background photo and clears
 * the record, so a test begins with a settled scene and no recorded screen changes. findObjects()
 * both refreshes the pointers and wraps the screen change hooks, so it must run once for each
 * scene loaded. The fixture at the end shares one resource folder within a suite and keeps at most
 * one scene alive.
 */
#include "media_scene.h"

#include <typeinfo>
#include <utility>

namespace tarvik::testing {

namespace {

// A missing component is reported as a test failure, but null is still returned, so a later use of
// the pointer can crash after the message.
template <class T>
T* found(tv::World& w) {
  T* c = w.findObjectOfType<T>(true);
  EXPECT_TRUE(c) << "the scene has no " << typeid(T).name();
  return c;
}

}  // namespace

void writePicture(const std::filesystem::path& file, int w, int h, tv::Color32 c) {
  writePng(file, *solidPicture(w, h, c));
}

MediaScene::MediaScene(const std::filesystem::path& cameraSource,
                       const std::filesystem::path& resources)
    : app_([&] {
        AppOptions o;
        o.cameraSource = cameraSource.string();
        o.resources = resources;
        // share and ads are declared before app_, so they already exist when the host asks for its
        // services.
        o.provide = [this](tv::World& w) {
          w.provide<tv::ShareService>(&share);
          w.provide<tv::AdsService>(&ads);
        };
        return o;
      }()),
      world(app_.world()),
      paths(app_.host->services().paths()),
      jobs(app_.host->services().jobs()) {
  device = &app_.host->device();
  gallery = app_.host->scriptedGallery();
  // Null if the host's camera service is of another type.
  camera = dynamic_cast<tv::FakeCamera*>(world.service<tv::CameraService>());
  findObjects();
  loader->setTexture(solidPicture(200, 200, kBackgroundColor));
  frame();
  // Drops whatever installing the background reported, so that states holds only what the test
  // causes.
  states.clear();
}

void MediaScene::findObjects() {
  manager = found<Manager>(world);
  control = found<ControlItem>(world);
  history = found<SaveStep>(world);
  loader = found<ImageLoadDevice>(world);
  webcam = found<LoadImageByCamera>(world);
  snapshot = found<TakePhoto>(world);
  saveShare = found<SaveShare>(world);
  notice = found<Notice>(world);
  // From here on the objects are reached through the components found above, so those lookups must
  // come first.
  mainBG = control->mainBG->getComponent<tv::SpriteRenderer>();
  cameraMain = snapshot->cameraMain;
  canvasView = cameraMain->gameObject().getComponent<CanvasView>();
  cameraUI = object("cameraUI")->getComponent<tv::Camera>();
  cameraCapture = snapshot->cameraView;
  cameraMask = snapshot->cameraMask;
  stage = snapshot->sceneTakePhoto;
  watermark = snapshot->waterMask;
  preview = snapshot->showImage;
  previewPanel = &preview->transform().parent()->gameObject();
  shutter = webcam->button;
  okButton = webcam->buttonOk;
  okReady = webcam->stateButton[0];
  okNone = webcam->stateButton[1];
  liveView = webcam->screen;
  noCamera = webcam->noCamera;
  // Recorded on the way to the hub, which still changes the screen.
  for (SetStateMenuHook* hook : {&loader->setStateMenu, &webcam->setStateMenu})
    *hook = [this, toHub = std::move(*hook)](MenuState s) {
      states.push_back(s);
      // An unset hook is allowed: the change is then only recorded. Wrapping the same scene twice
      // would record each change twice.
      if (toHub) toHub(s);
    };
}

void MediaScene::frame() {
  // The input the test wrote (a pointer driver's, say) is what the frame sees.
  const tv::InputState input = world.input();
  app_.host->runFrame(input);
}

void MediaScene::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

void MediaScene::pick(const std::string& path) {
  // The answer is only queued here; the frame that follows delivers it to the app.
  gallery->answer(path);
  frame();
}

void MediaScene::openCamera() {
  manager->OpenWebcam();
}

void MediaScene::advertReady() {
  ads.completeInitialization(true);
  ads.finishLoading(true);
}

void MediaScene::reload() {
  world.loadScene(kMainSceneName);
  frame();
  // The old pointers died with the old scene, and the new components carry unwrapped hooks. The
  // device, gallery and camera pointers stay as they are, and states keeps its earlier entries.
  findObjects();
}

void MediaSceneTest::SetUpTestSuite() {
  resources_ = std::make_unique<tv::testing_support::TempFolder>("media-resources");
  AppFixture::writeResources(*resources_ / "resources");
}

void MediaSceneTest::TearDownTestSuite() {
  resources_.reset();
}

MediaScene& MediaSceneTest::make(const std::filesystem::path& cameraSource) {
  // One scene at a time: the advert component is the app's single instance.
  media.reset();
  // Assigning alone would build the new scene while the old one still lived. References returned
  // by an earlier make() are stale from here on.
  media = std::make_unique<MediaScene>(cameraSource, *resources_ / "resources");
  return *media;
}

}  // namespace tarvik::testing
