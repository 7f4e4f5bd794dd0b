#include "scenes/main_scene.h"

#include "ads/google_ads.h"
#include "app/canvas_gate.h"
#include "app/desktop_keys.h"
#include "app/draft/draft_keeper.h"
#include "app/draft/draft_store.h"
#include "app/gui_menu.h"
#include "app/key_focus.h"
#include "app/manager.h"
#include "app/menu.h"
#include "app/picture_inbox.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/save_step.h"
#include "i18n/language_manager.h"
#include "i18n/service_language.h"
#include "input/canvas_view.h"
#include "library/setup_resource.h"
#include "media/full_resolution.h"
#include "media/image_load_device.h"
#include "media/load_image_by_camera.h"
#include "media/save_share.h"
#include "media/take_photo.h"
#include "notice/notice.h"
#include "platform/host/host_options.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/camera_screen.h"
#include "scenes/canvas_scene.h"
#include "scenes/capture_stage.h"
#include "scenes/edit_screen.h"
#include "scenes/erase_screen.h"
#include "scenes/layout_director.h"
#include "scenes/library_screen.h"
#include "scenes/notice_popup.h"
#include "scenes/preview_panel.h"
#include "scenes/start_screen.h"
#include "scenes/toast_layer.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

// The advert unit the interstitial asks for.
constexpr const char* kInterstitialUnit = "tarvik-interstitial";

tv::Camera* makeCamera(tv::World& world, const char* name, tv::Vec3 centre, float depth,
                       uint32_t mask) {
  tv::GameObject* go = world.createObject(name);
  go->transform().setLocalPosition({centre.x, centre.y, kCameraZ});
  auto* cam = go->addComponent<tv::Camera>();
  cam->setOrthographicSize(kMainOrthographicSize);
  cam->setDepth(depth);
  cam->setCullingMask(mask);
  cam->setClearColor(std::nullopt);
  return cam;
}

tv::GameObject* makeRoot(tv::World& world, const char* name) {
  tv::GameObject* go = world.createObject(name);
  go->setLayer(kLayerUi);
  go->transform().setLocalPosition(kUiCentre);
  return go;
}

// The hub and its components, in the order they update: the gate decides before the layer
// controller handles this frame's touches.
void makeHub(MainScene& s) {
  tv::GameObject* hub = s.world->createObject("hub");
  // Layers take the layer number of the object that makes them.
  hub->setLayer(kLayerLayers);
  s.hub = hub;
  s.manager = hub->addComponent<Manager>();
  s.loadImage = hub->addComponent<ImageLoadDevice>();
  // Before the other keys: a key that moves or presses the focus is spent.
  s.keyFocus = hub->addComponent<KeyFocus>();
  // Before the menu: Esc that closes the pop-up is not also the start screen's back key.
  s.desktopKeys = hub->addComponent<DesktopKeys>();
  s.menu = hub->addComponent<Menu>();
  s.canvasGate = hub->addComponent<CanvasGate>();
  s.controlItem = hub->addComponent<ControlItem>();
  s.createLayer = hub->addComponent<CreateLayer>();
  s.saveStep = hub->addComponent<SaveStep>();
  hub->addComponent<FullResolution>();
  s.takePhoto = hub->addComponent<TakePhoto>();
  s.setupResource = hub->addComponent<SetupResource>();
  s.loadImageByCamera = hub->addComponent<LoadImageByCamera>();
  s.notice = hub->addComponent<Notice>();
  hub->addComponent<SaveShare>();
  s.pictureInbox = hub->addComponent<PictureInbox>();
  s.guiMenu = hub->addComponent<GUIMenu>();
  s.draftKeeper = hub->addComponent<DraftKeeper>();
  // The developer tool bar is there, and draws only when asked for on the command line.
  const tv::HostOptions* options = s.world->service<tv::HostOptions>();
  s.guiMenu->setEnabled(options && options->devToolbar);
}

void wireMenuRoots(MainScene& s) {
  Menu& m = *s.menu;
  m.layerButton = (1u << kLayerUi) | (1u << kLayerLibrary);
  m.sceneSelectImage = s.sceneSelectImage;
  m.sceneHandleImage = s.sceneHandleImage;
  m.sceneShowImage = s.sceneShowImage;
  m.sceneTakePhoto = s.sceneTakePhoto;
}

}  // namespace

MainScene buildMainScene(tv::World& world) {
  MainScene s;
  s.world = &world;
  // First in the hierarchy, so the layout is in place before anything handles a frame.
  s.layout = world.createObject("layout")->addComponent<LayoutDirector>();
  s.cameraMain = makeCamera(world, "cameraMain", tv::Vec3::zero(), 0,
                            (1u << 0) | (1u << kLayerLayers) | (1u << kLayerHandles));
  s.cameraMain->setClearColor(ui::kCanvasBackdrop);
  s.canvasView = s.cameraMain->gameObject().addComponent<CanvasView>();
  s.layout->canvasView = s.canvasView;
  s.cameraUI = makeCamera(world, "cameraUI", kUiCentre, 1, 1u << kLayerUi);
  s.cameraMask = makeCamera(world, "cameraMask", kMaskCentre, 4, 1u << kLayerWatermark);
  s.layout->interfaceCameras = {s.cameraUI, s.cameraMask};

  s.sceneSelectImage = makeRoot(world, "sceneSelectImage");
  s.sceneHandleImage = makeRoot(world, "sceneHandleImage");
  s.sceneShowImage = makeRoot(world, "sceneShowImage");
  s.sceneTakePhoto = makeRoot(world, "sceneTakePhoto");

  tv::GameObject* languages = world.createObject("LanguageManager");
  languages->addComponent<LanguageManager>();
  languages->addComponent<ServiceLanguage>();
  // Before the hub, so that the hub's components find it from their creation on.
  buildToastLayer(s);
  world.createObject("GoogleAds")->addComponent<GoogleAds>()->appIdAndroidIntertial =
      kInterstitialUnit;
  // One store for the run: it survives the reloads that start a new picture.
  if (!world.findObjectOfType<DraftStore>(true))
    world.createObject("draftStore")->addComponent<DraftStore>();

  makeHub(s);
  s.keyFocus->interfaceCamera = tv::handleOf(s.cameraUI);
  wireMenuRoots(s);
  buildCanvasScene(s);
  s.loadImage->cameraMain = s.cameraMain;
  s.loadImage->image = s.mainBG->getComponent<tv::SpriteRenderer>();
  buildStartScreen(s);
  s.draftKeeper->buttonContinue = s.menu->buttonContinue;
  buildEditScreen(s);
  buildEraseScreen(s);
  buildLibraryScreen(s);
  buildCameraScreen(s);
  buildCaptureStage(s);
  buildPreviewPanel(s);
  buildNoticePopup(s);
  // The art this scene shows stays for the next build; what only an earlier one showed goes.
  art::shelf(world).sweep();
  return s;
}

void registerMainScene(tv::World& world) {
  world.registerScene(kMainSceneName, [](tv::World& w) { buildMainScene(w); });
}

}  // namespace tarvik
