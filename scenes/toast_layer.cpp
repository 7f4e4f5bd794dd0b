/*
 * Builds a separate camera and a hidden message panel, then hands both to a Toast component. The
 * toast has its own layer and place in the world, so this camera draws just that layer. Screens
 * call toastArea to get a rectangle that they update and the toast reads, which needs
 * buildToastLayer to have run first.
 */
#include "scenes/toast_layer.h"

#include "notice/fit_label.h"
#include "notice/toast.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "scenes/layout_director.h"
#include "scenes/main_scene.h"

namespace tarvik {

namespace {

// Above the service screens (the picker and the share sheet, at 900), below the advert.
constexpr float kToastDepth = 950.0f;
constexpr float kTextSize = 0.28f;

}  // namespace

void buildToastLayer(MainScene& s) {
  tv::World& w = *s.world;
  tv::GameObject* root = w.createObject("toastLayer");
  root->setLayer(kLayerToast);
  root->transform().setPosition(kToastCentre);

  tv::GameObject* camObj = w.createObject("cameraToast", &root->transform());
  camObj->setLayer(kLayerToast);
  // A world position, although the camera is a child of root: it shares the root's x and y and
  // takes its z from kCameraZ.
  camObj->transform().setPosition({kToastCentre.x, kToastCentre.y, kCameraZ});
  auto* camera = camObj->addComponent<tv::Camera>();
  camera->setOrthographicSize(kMainOrthographicSize);
  camera->setDepth(kToastDepth);
  camera->setCullingMask(1u << kLayerToast);
  camera->setClearColor(std::nullopt);
  // The same units as the interface's camera on every screen shape.
  s.layout->interfaceCameras.push_back(camera);

  tv::GameObject* panel = w.createObject("toast", &root->transform());
  panel->setLayer(kLayerToast);
  tv::GameObject* plateObj = w.createObject("toastPlate", &panel->transform());
  plateObj->setLayer(kLayerToast);
  // Behind the text, which stays at z 0.
  plateObj->transform().setLocalPosition({0, 0, 0.1f});
  auto* plate = plateObj->addComponent<tv::SpriteRenderer>();
  tv::GameObject* textObj = w.createObject("toastText", &panel->transform());
  textObj->setLayer(kLayerToast);
  auto* label = textObj->addComponent<tv::TextLabel>();
  label->setCharacterSize(kTextSize);
  label->setAnchor(tv::TextAnchor::middleCenter);
  FitLabel* fit = textObj->addComponent<FitLabel>();
  fit->wrap = true;
  // Narrower than the phone view's 5.625 units, leaving about 0.31 at each side.
  fit->maxWidth = 5.0f;

  // On root rather than on the panel, so hiding the panel does not deactivate the component.
  Toast* toast = root->addComponent<Toast>();
  toast->panel = tv::handleOf(panel);
  toast->plate = tv::handleOf(plate);
  toast->text = tv::handleOf(label);
  toast->camera = tv::handleOf(camera);
  // One bit per layer, as in the culling mask above.
  toast->keepClearOf = (1u << kLayerUi) | (1u << kLayerLibrary);
  panel->setActive(false);
}

std::shared_ptr<tv::Rect> toastArea(const MainScene& s, const tv::GameObject& shownWith) {
  auto area = std::make_shared<tv::Rect>();
  // The callback holds its own reference and reads the rectangle when called, so later layout
  // changes reach it. Without a toast the caller still gets a rectangle it can write to.
  if (Toast* toast = toastOf(*s.world)) toast->centreOn(shownWith, [area] { return *area; });
  return area;
}

}  // namespace tarvik
