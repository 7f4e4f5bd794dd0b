// A small world wired the way the app wires the photo sources, the snapshot and saving: a
// 1080 x 1920 screen drawn headless, the hub object with the canvas machinery and the media
// components, the background layer, the capture stage with its camera and watermark, the
// preview panel, the camera screen, the notice pop-up and the advert component. The services
// are the scripted ones (gallery answered by the test, recording share, camera filmed from a
// picture file, scripted adverts), and every file lives in a fresh temporary folder, removed with
// the world.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/google_ads.h"
#include "app/app_facts.h"
#include "app/manager.h"
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "input/camera_fit_object.h"
#include "media/full_resolution.h"
#include "media/image_load_device.h"
#include "media/load_image_by_camera.h"
#include "media/menu_state.h"
#include "media/save_share.h"
#include "media/take_photo.h"
#include "media_scene.h"
#include "notice/notice.h"
#include "platform/core/log.h"
#include "platform/io/app_paths.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"
#include "platform/services/fake/fake_ads.h"
#include "platform/services/fake/fake_camera.h"
#include "platform/services/fake/fake_share.h"
#include "platform/services/fake/scripted_gallery.h"
#include "platform/services/granting_permissions.h"
#include "support/logged_errors.h"
#include "support/temp_folder.h"

namespace tarvik::testing {

// At 9:16 a camera of orthographic size 5 sees 10 units in height and 10 x 1080 / 1920 = 5.625 in
// width; the camera screen below is laid out for that.
inline constexpr int kScreenW = 1080;
inline constexpr int kScreenH = 1920;
// Layer numbers are bit positions: the cameras and the item picker use them as 1u << layer, so
// layer 8 becomes 256. Two kinds of object sharing a number would show up in each other's cameras.
inline constexpr int kCanvasLayer = 8;
inline constexpr int kHandleLayer = 9;
inline constexpr int kStageLayer = 10;
inline constexpr int kMarkLayer = 11;
inline constexpr int kUiLayer = 5;

// Distinct flat colours let a test tell from a single pixel what was drawn there.
inline constexpr tv::Color32 kBackdropColor{250, 250, 250, 255};
inline constexpr tv::Color32 kShutterColor{230, 20, 20, 255};

// Makes a w x h texture of one colour. The pixels are written first and apply() follows, so the
// texture takes over the finished contents. The pixel count is multiplied as size_t, which keeps
// large sizes from overflowing int.
inline tv::TexturePtr solid(int w, int h, tv::Color32 c) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  std::fill(t->data(), t->data() + static_cast<size_t>(w) * static_cast<size_t>(h), c);
  t->apply();
  return t;
}

// Owns the services and the world, and builds the scene from its constructor. The world receives
// plain addresses of members, so a MediaWorld has to stay where it was created.
class MediaWorld {
 public:
  // Declared first and therefore destroyed last: the folder outlives the members that may still
  // have files in it.
  tv::testing_support::TempFolder folder{"media"};
  std::filesystem::path dir = folder.path();
  tv::AppInfo app = appFacts();
  tv::AppPaths paths;
  tv::World world;
  // Created in the constructor body, because the gallery needs the paths filled in there and the
  // camera needs the constructor's argument.
  std::unique_ptr<tv::RenderDevice> device;
  std::unique_ptr<tv::ScriptedGallery> gallery;
  tv::FakeShare share;
  std::unique_ptr<tv::FakeCamera> camera;
  tv::FakeAds ads;
  tv::GrantingPermissions permissions;
  tv::Jobs jobs{tv::Jobs::Mode::settledEachFrame};

  // These pointers are filled in by build() and point to objects the world owns; nothing here
  // deletes them.
  tv::Camera* cameraMain = nullptr;
  tv::Camera* cameraUI = nullptr;
  tv::Camera* cameraCapture = nullptr;
  tv::Camera* cameraMask = nullptr;
  tv::GameObject* hub = nullptr;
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
  tv::GameObject* shutter = nullptr;
  tv::SpriteRenderer* okButton = nullptr;
  tv::SpritePtr okReady, okNone;
  tv::SpriteRenderer* liveView = nullptr;
  tv::GameObject* noCamera = nullptr;
  tv::GameObject* popUp = nullptr;
  // Every screen change the media components asked the hub for, in order.
  std::vector<MenuState> states;

  // cameraSource: a picture file filmed as the camera; empty for no camera.
  explicit MediaWorld(const std::filesystem::path& cameraSource = {}) {
    // The paths are completed before the gallery is created from picturesDir and before a
    // component can ask for AppPaths.
    paths.dataDir = dir / "data";
    paths.picturesDir = dir / "pictures";
    paths.systemLanguage = "en";
    std::filesystem::create_directories(paths.dataDir);
    world.setScreenSize(kScreenW, kScreenH);
    device = tv::RenderDevice::createHeadless(kScreenW, kScreenH);
    world.setRenderer(device.get());
    gallery = std::make_unique<tv::ScriptedGallery>(paths.picturesDir);
    camera = std::make_unique<tv::FakeCamera>(cameraSource);
    // The services are registered before the scene is loaded, so that components find them from
    // their first moment. The addresses passed on remain owned by this object.
    world.provide<tv::RenderDevice>(device.get());
    world.provide<tv::AppInfo>(&app);
    world.provide<tv::AppPaths>(&paths);
    world.provide<tv::GalleryService>(gallery.get());
    world.provide<tv::ShareService>(&share);
    world.provide<tv::CameraService>(camera.get());
    world.provide<tv::AdsService>(&ads);
    world.provide<tv::PermissionService>(&permissions);
    world.provide<tv::Jobs>(&jobs);
    // The builder captures this and stores its finds in the members above, which is why copying is
    // ruled out below.
    world.registerScene("media", [this](tv::World& w) { build(w); });
    world.loadScene("media");
    // The first frame lets the new components run their creation step; the hooks set next would be
    // overwritten if they were set before it.
    frame();
    // After the hub's creation step, which wires these to itself.
    loader->setStateMenu = [this](MenuState s) { states.push_back(s); };
    // The hub's hook is replaced, not wrapped as in MediaScene: a requested change is recorded and
    // goes no further, so the hub's own state does not follow it.
    webcam->setStateMenu = [this](MenuState s) { states.push_back(s); };
  }
  MediaWorld(const MediaWorld&) = delete;
  MediaWorld& operator=(const MediaWorld&) = delete;

  // One frame as the host runs it: gallery answers and camera frames first.
  void frame() {
    gallery->beginFrame();
    camera->pump();
    // A fixed step, independent of the real clock: 60 calls advance the world by one second
    // however fast the test runs.
    world.runFrame(1.0f / 60.0f);
    // Runs after the world's frame, so what background work hands back here is visible to the test
    // as soon as frame() returns, and to the components in the next frame.
    jobs.endFrame();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  // The gallery's open pick answered with path (or "" for cancel) in the next frame.
  void pick(const std::string& path) {
    // Only stores the answer; beginFrame() inside the next frame passes it on.
    gallery->answer(path);
    frame();
  }
  // The advert loaded and ready to show.
  void advertReady() {
    ads.completeInitialization(true);
    ads.finishLoading(true);
  }

  size_t steps() const { return history->listSave.size(); }
  // World width of a sprite renderer's picture as drawn.
  static float drawnWidth(const tv::SpriteRenderer& r) { return r.worldBounds().size().x; }

 private:
  // Makes one grab handle of the selection border. Its layer must be the one in
  // control->layerBorder, or the picker would not recognise it as a handle. The collider is half a
  // unit square and is set apart from the drawn size.
  static tv::GameObject* handleObject(tv::World& w, const char* name, tv::Transform* parent) {
    tv::GameObject* go = w.createObject(name, parent);
    go->setLayer(kHandleLayer);
    go->addComponent<tv::SpriteRenderer>()->setSprite(
        tv::Sprite::fromTexture(solid(32, 32, {255, 255, 255, 255})));
    go->addComponent<tv::BoxCollider2D>()->setSize({0.5f, 0.5f});
    return go;
  }

  // Makes an orthographic camera that sees 10 units in height. The mask chooses the layers it
  // draws, and the depth places it among the other cameras. Only cameraMain is given a clear
  // colour; the others pass nullopt.
  tv::Camera* makeCamera(tv::World& w, const char* name, tv::Vec3 at, float depth, uint32_t mask,
                         std::optional<tv::Color> clear) {
    tv::GameObject* go = w.createObject(name);
    go->transform().setPosition(at);
    tv::Camera* c = go->addComponent<tv::Camera>();
    c->setOrthographicSize(5);
    c->setDepth(depth);
    c->setCullingMask(mask);
    c->setClearColor(clear);
    return c;
  }

  // Creates objects first and fills in the components' references afterwards, because the hub's
  // components refer to objects that are created later. The areas are kept apart by position as
  // well as by layer: canvas around the origin, UI at x = 20, capture stage at y = -40, watermark
  // at x = 50.
  void build(tv::World& w) {
    // Layers 0, 8 and 9, as bits 1 + 256 + 512 = 769: canvas and handles, but not the stage, the
    // watermark or the UI.
    cameraMain = makeCamera(w, "cameraMain", {0, 0, -10}, 0,
                            (1u << 0) | (1u << kCanvasLayer) | (1u << kHandleLayer),
                            tv::Color{0.1f, 0.1f, 0.1f, 1});
    cameraUI = makeCamera(w, "cameraUI", {20, 0, -10}, 5, 1u << kUiLayer, std::nullopt);
    // Sees the canvas and stage layers but not the handle layer, so the selection border's handles
    // stay out of the snapshot.
    cameraCapture = makeCamera(w, "cameraCapture", {0, -40, -10}, 10,
                               (1u << kCanvasLayer) | (1u << kStageLayer), std::nullopt);
    cameraCapture->gameObject().addComponent<CameraFitObject>();
    // Draws nothing but the watermark's layer and stands at x = 50, where the watermark is placed
    // below.
    cameraMask = makeCamera(w, "cameraMask", {50, 0, -10}, 20, 1u << kMarkLayer, std::nullopt);

    hub = w.createObject("hub");
    hub->setLayer(kCanvasLayer);
    control = hub->addComponent<ControlItem>();
    auto* factory = hub->addComponent<CreateLayer>();
    history = hub->addComponent<SaveStep>();
    manager = hub->addComponent<Manager>();
    loader = hub->addComponent<ImageLoadDevice>();
    webcam = hub->addComponent<LoadImageByCamera>();
    hub->addComponent<FullResolution>();
    snapshot = hub->addComponent<TakePhoto>();
    notice = hub->addComponent<Notice>();
    saveShare = hub->addComponent<SaveShare>();

    tv::GameObject* bg = w.createObject("mainBG");
    bg->setLayer(kCanvasLayer);
    // The cameras look from z = -10 towards larger z, so z = 1 puts the background behind items at
    // z = 0.
    bg->transform().setLocalPosition({0, 1.1f, 1});
    mainBG = bg->addComponent<tv::SpriteRenderer>();
    mainBG->setSprite(tv::Sprite::fromTexture(solid(200, 200, kBackgroundColor)));
    mainBG->setSharedMaterial(std::make_shared<tv::Material>(tv::Shader::spriteMasked));
    // The starting collider is a polygon, so a swap to another collider type can be seen by its
    // type.
    bg->addComponent<tv::PolygonCollider2D>();
    bg->addComponent<Image>()->tool = Tool::autoSelect;

    tv::GameObject* marker = w.createObject("cornerRoot");
    marker->addComponent<tv::SpriteRenderer>()->setSprite(
        tv::Sprite::fromTexture(solid(16, 16, {255, 255, 255, 255})));
    // The border gets this object as its root marker; hidden, it doesn't appear on the canvas
    // itself.
    marker->setActive(false);
    tv::GameObject* frameObj = w.createObject("borderSprite");
    auto* border = frameObj->addComponent<BorderSprite>();
    border->material = std::make_shared<tv::Material>(tv::Shader::line);
    border->root = marker;
    // The order matters: the index in this list is the index in scaleObj, so top is 0, right 1,
    // bottom 2 and left 3.
    const char* names[4] = {"scaleTop", "scaleRight", "scaleBottom", "scaleLeft"};
    for (size_t i = 0; i < 4; ++i)
      border->scaleObj[i] = handleObject(w, names[i], &frameObj->transform());
    border->rotateObj = handleObject(w, "rotate", &frameObj->transform());
    tv::GameObject* bound = w.createObject("boxBound");
    bound->transform().setPosition({0, 0, 10});
    // Centred on the origin, the box spans x from -2.8 to 2.8 and y from -4 to 4: nearly the full
    // 5.625 width of the view and 8 of its 10 units of height.
    bound->addComponent<tv::BoxCollider2D>()->setSize({5.6f, 8});

    control->cameraView = cameraMain;
    control->borderSprite = border;
    control->mainBG = bg;
    control->boxBound = bound->getComponent<tv::BoxCollider2D>();
    // Two separate masks, 1 << 8 = 256 and 1 << 9 = 512, let the control tell a canvas item from a
    // border handle at the same point.
    control->layerItem = 1u << kCanvasLayer;
    control->layerBorder = 1u << kHandleLayer;
    factory->eraseMaterial = std::make_shared<tv::Material>(tv::Shader::spriteMasked);

    // The capture stage, far below the canvas, with an opaque backdrop and the watermark.
    stage = w.createObject("sceneTakePhoto");
    // The main camera sees y from -5 to 5, so a stage at -40 is outside its view even while it is
    // active.
    stage->transform().setPosition({0, -40, 0});
    tv::GameObject* backdrop = w.createObject("stageBackdrop", &stage->transform());
    backdrop->setLayer(kStageLayer);
    // Far behind the canvas objects, so whatever is captured is drawn in front of the backdrop.
    backdrop->transform().setLocalPosition({0, 0, 50});
    // The 4 pixel sprite at 4 pixels per unit is one unit wide, so this makes it 12 x 12 units,
    // enough to cover the 5.625 x 10 view of the capture camera.
    backdrop->transform().setLocalScale({12, 12, 1});
    backdrop->addComponent<tv::SpriteRenderer>()->setSprite(
        tv::Sprite::fromTexture(solid(4, 4, kBackdropColor), 4));
    watermark = w.createObject("waterMask", &stage->transform());
    watermark->setLayer(kMarkLayer);
    // A world position, unlike the backdrop's local one: the parent's offset of -40 doesn't apply,
    // and the mark lands in front of cameraMask.
    watermark->transform().setPosition({50, 0, 0});
    watermark->addComponent<tv::SpriteRenderer>()->setSprite(
        tv::Sprite::create(solid(64, 64, {255, 255, 255, 255}), {0, 0, 64, 64}, {0, 0}, 100));
    // Switched off only after its children are in place; the whole stage stays hidden until
    // something activates it.
    stage->setActive(false);

    previewPanel = w.createObject("sceneShowImage");
    // The same spot as the UI camera, so the preview appears on screen as soon as its panel is
    // activated.
    previewPanel->transform().setPosition({20, 0, 0});
    tv::GameObject* show = w.createObject("showImage", &previewPanel->transform());
    show->setLayer(kUiLayer);
    preview = show->addComponent<tv::SpriteRenderer>();
    previewPanel->setActive(false);

    // The camera screen: the live view filling the UI camera's view, the shutter, OK.
    tv::GameObject* cameraScreen = w.createObject("sceneTakePhotoCamera");
    cameraScreen->transform().setPosition({20, 0, 0});
    tv::GameObject* view = w.createObject("screen", &cameraScreen->transform());
    view->setLayer(kUiLayer);
    // One unit behind the shutter and the OK button, which sit at z = 0 and so stay visible over
    // the live view.
    view->transform().setLocalPosition({0, 0, 1});
    // Exactly the UI camera's view: 10 units high and 10 x 1080 / 1920 = 5.625 wide.
    view->transform().setLocalScale({5.625f, 10, 1});
    liveView = view->addComponent<tv::SpriteRenderer>();
    shutter = w.createObject("buttonTakePhoto", &cameraScreen->transform());
    shutter->setLayer(kUiLayer);
    // At 1920 / 10 = 192 pixels per unit, the shutter's centre is 1.5 units or 288 pixels above
    // the lower edge and in the middle of the width.
    shutter->transform().setLocalPosition({0, -3.5f, 0});
    shutter->addComponent<tv::SpriteRenderer>()->setSprite(
        tv::Sprite::fromTexture(solid(100, 100, kShutterColor)));
    tv::GameObject* ok = w.createObject("buttonOk", &cameraScreen->transform());
    ok->setLayer(kUiLayer);
    ok->transform().setLocalPosition({2, -3.5f, 0});
    okButton = ok->addComponent<tv::SpriteRenderer>();
    okReady = tv::Sprite::fromTexture(solid(8, 8, {0, 255, 0, 255}));
    okNone = tv::Sprite::fromTexture(solid(8, 8, {90, 90, 90, 255}));
    noCamera = w.createObject("noCamera", &cameraScreen->transform());
    noCamera->setActive(false);

    popUp = w.createObject("popUpNotice");
    tv::GameObject* label = w.createObject("popUpText", &popUp->transform());
    notice->popUpNotice = tv::handleOf(popUp);
    notice->text = tv::handleOf(label->addComponent<tv::TextLabel>());
    // Hidden after the label has been created and both handles taken, so a test can see the notice
    // by the pop-up becoming active.
    popUp->setActive(false);

    tv::GameObject* adsObject = w.createObject("googleAds");
    adsObject->addComponent<GoogleAds>()->appIdAndroidIntertial = "test-unit";

    loader->cameraMain = cameraMain;
    // The gallery loader and the camera component are given the same renderer and the same main
    // camera, so either source replaces the one background.
    loader->image = mainBG;
    webcam->cameraMain = cameraMain;
    webcam->image = mainBG;
    webcam->button = shutter;
    webcam->buttonOk = okButton;
    // Position carries the meaning: entry 0 is shown when there is a photo to accept, entry 1 when
    // there is none.
    webcam->stateButton = {okReady, okNone};
    webcam->screen = liveView;
    webcam->noCamera = noCamera;
    snapshot->cameraMain = cameraMain;
    snapshot->cameraView = cameraCapture;
    // Takes the background's game object, where the two photo sources take its sprite renderer.
    snapshot->imageBG = bg;
    snapshot->showImage = preview;
    snapshot->sceneTakePhoto = stage;
    snapshot->waterMask = watermark;
    snapshot->cameraMask = cameraMask;
  }
};

// Each test gets a fresh world with a quiet log.
class MediaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tv::setLogQuiet(true);
    // The log is shared between tests, so it is emptied here and errorsLogged() counts only what
    // the current test causes.
    tv::clearLoggedLines();
  }
  void TearDown() override { tv::setLogQuiet(false); }

  MediaWorld& make(const std::filesystem::path& cameraSource = {}) {
    // A second call in the same test replaces the world, and references or pointers taken from the
    // earlier one are then stale.
    media = std::make_unique<MediaWorld>(cameraSource);
    return *media;
  }
  static size_t errorsLogged() { return tv::testing_support::errorsLogged(); }

  // Empty until the test calls make(); the last world is released when the fixture itself is
  // destroyed, after TearDown().
  std::unique_ptr<MediaWorld> media;
};

}  // namespace tarvik::testing
