#include "scenes/capture_stage.h"

#include "input/camera_fit_object.h"
#include "media/take_photo.h"
#include "platform/io/resources.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/layout_director.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

// Around the composition in a saved picture: a warm paper white.
constexpr tv::Color kPaper{0.96f, 0.95f, 0.92f, 1};
constexpr tv::Color kMarkInk{1, 1, 1, 0.92f};
constexpr tv::Color kMarkPlate{0.05f, 0.08f, 0.06f, 0.42f};
// The saved picture's shape, width over height: a phone's screen, whatever the window's.
constexpr float kPictureShape = 9.0f / 16.0f;

// The largest centred part of a width x height screen that has the picture's shape, as
// fractions of the screen.
tv::Rect pictureViewport(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 1, 1};
  const float screenShape = static_cast<float>(width) / static_cast<float>(height);
  if (screenShape > kPictureShape) {
    const float w = kPictureShape / screenShape;
    return {(1 - w) / 2, 0, w, 1};
  }
  const float h = screenShape / kPictureShape;
  return {0, (1 - h) / 2, 1, h};
}

}  // namespace

void buildCaptureStage(MainScene& s) {
  tv::World& w = *s.world;
  tv::GameObject* stage = w.createObject("captureStage");
  stage->transform().setPosition(kCaptureCentre);

  // The capture camera lives on the stage: it draws only while a snapshot is under way, and
  // clears its whole view to paper first, so the picture shows nothing but the canvas.
  tv::GameObject* camObj = w.createObject("cameraCapture", &stage->transform());
  camObj->transform().setPosition({kCaptureCentre.x, kCaptureCentre.y, kCameraZ});
  auto* camera = camObj->addComponent<tv::Camera>();
  camera->setOrthographicSize(kMainOrthographicSize);
  camera->setDepth(3);
  camera->setCullingMask(1u << kLayerLayers);
  camera->setClearColor(kPaper);
  camObj->addComponent<CameraFitObject>();
  s.cameraCapture = camera;
  // The camera frames the composition in the picture's shape, so the saved picture is the
  // same in a window of any shape (on a phone's screen the view is the whole screen).
  s.layout->onLayout(
      [camera](const ScreenLayout& l) { camera->setViewport(pictureViewport(l.width, l.height)); });

  // The watermark: a small dark pill with the app's name, its lower-left corner just inside
  // the framing's lower-left corner (it is placed one unit above that corner).
  tv::GameObject* mark = w.createObject("waterMask", &stage->transform());
  mark->transform().setPosition(kMaskCentre);
  tv::GameObject* pill = ui::node(w, *mark, "waterMaskPlate", {0.95f, -0.72f, 0});
  pill->addComponent<tv::SpriteRenderer>()->setSprite(
      art::sprite(art::shelf(w).plate({1.5f, 0.42f}, 0.21f, kMarkPlate)));
  tv::Resources* resources = w.service<tv::Resources>();
  if (tv::TexturePtr tree = resources ? resources->loadTexture("UI/watermark") : nullptr)
    ui::picture(w, *pill, "waterMaskTree",
                tv::Sprite::fromTexture(tree, static_cast<float>(tree->height()) / 0.3f),
                {-0.48f, 0, -0.01f})
        ->setColor(kMarkInk);
  else
    ui::iconLabel(w, *pill, ui::icon::kLeaf, {-0.48f, 0, -0.01f}, 0.22f, ui::kAccent);
  ui::label(w, *pill, "waterMaskText", "", "Tarvik", {0.14f, 0.01f, -0.01f}, 0.25f, kMarkInk, 0,
            true);
  ui::setLayerTree(*mark, kLayerWatermark);
  stage->setActive(false);

  TakePhoto& photo = *s.takePhoto;
  photo.cameraMain = s.cameraMain;
  photo.cameraView = s.cameraCapture;
  photo.imageBG = s.mainBG;
  photo.sceneTakePhoto = stage;
  photo.waterMask = mark;
  photo.cameraMask = s.cameraMask;
}

}  // namespace tarvik
