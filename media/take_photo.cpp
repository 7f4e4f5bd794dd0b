#include "media/take_photo.h"

#include <memory>
#include <vector>

#include "input/camera_fit_object.h"
#include "platform/core/float_util.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

namespace {

// The object's 2D collider that queries see: enabled and not on its way out.
tv::Collider2D* liveCollider(const tv::GameObject& go) {
  for (tv::Collider2D* c : go.getComponents<tv::Collider2D>())
    if (c->enabled()) return c;
  return nullptr;
}

}  // namespace

bool TakePhoto::configured() const {
  return cameraMain && cameraView && imageBG && showImage && sceneTakePhoto && waterMask &&
         cameraMask;
}

tv::GameObject* TakePhoto::previewPanel() const {
  tv::Transform* parent = showImage ? showImage->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

bool TakePhoto::capturing() const {
  return shot_ && world().routineRunning(shot_);
}

void TakePhoto::SavePhoto() {
  if (!configured()) {
    tv::logError("TakePhoto on '" + gameObject().name() + "' is missing scene objects");
    return;
  }
  // A second press in the same frame would take the staged position for the canvas's own.
  if (capturing()) return;
  auto* fit = cameraView->getComponent<CameraFitObject>();
  if (!fit) {
    tv::logError("TakePhoto: the capture camera '" + cameraView->gameObject().name() +
                 "' has no CameraFitObject");
    return;
  }

  sceneTakePhoto->setActive(true);
  if (tv::GameObject* panel = previewPanel()) panel->setActive(true);
  tv::Transform& canvas = imageBG->transform();
  imagePos = canvas.localPosition();
  canvas.setPosition(sceneTakePhoto->transform().position());

  std::vector<tv::Collider2D*> boxs;
  if (tv::Collider2D* c = liveCollider(*imageBG)) boxs.push_back(c);
  for (tv::Transform* child : canvas.children()) {
    const tv::GameObject& layer = child->gameObject();
    if (!layer.activeSelf()) continue;
    if (tv::Collider2D* c = liveCollider(layer)) boxs.push_back(c);
  }
  tv::Bounds bounds;
  fit->FitObject(boxs, bounds);

  const tv::Vec3 corner = bounds.center - bounds.extents;
  const tv::Vec3 screen = cameraView->worldToScreenPoint(corner);
  const tv::Vec3 p = cameraMask->screenToWorldPoint(screen);
  tv::Transform& mark = waterMask->transform();
  mark.setPosition({p.x, p.y + 1.0f, mark.position().z});

  shot_ = startRoutine(TakeScreenShot([this] {
    imageBG->transform().setLocalPosition(imagePos);
    sceneTakePhoto->setActive(false);
  }));
}

tv::Routine TakePhoto::TakeScreenShot(std::function<void()> onDone) {
  co_await tv::endOfFrame();
  readPreview();
  if (onDone) onDone();
}

bool TakePhoto::readPreview() {
  const tv::Rect r = cameraView->pixelRect();
  const int w = static_cast<int>(tv::roundHalfEven(r.width));
  const int h = static_cast<int>(tv::roundHalfEven(r.height));
  tv::RenderDevice* device = world().service<tv::RenderDevice>();
  if (!device || w <= 0 || h <= 0) {
    tv::logError("snapshot not taken: " + std::string(device ? "the capture camera shows nothing"
                                                             : "no render device to read from"));
    return false;
  }
  auto texture = std::make_shared<tv::Texture2D>(w, h, tv::TextureFormat::ARGB32, false);
  // The preview keeps the earlier picture when the screen cannot be read.
  if (!device->readPixels(r, *texture, 0, 0)) return false;
  texture->setName("snapshot");
  texture->apply();
  showImage->setSprite(tv::Sprite::fromTexture(texture));

  const float sw = static_cast<float>(world().screenWidth());
  const float sh = static_cast<float>(world().screenHeight());
  const float s =
      2.0f * cameraMain->orthographicSize() * 100.0f * sw / (static_cast<float>(w) * sh);
  showImage->transform().setLocalScale({s, s, s});
  if (onShown) onShown();
  return true;
}

tv::TexturePtr TakePhoto::GetImage() const {
  if (!showImage || !showImage->sprite()) return nullptr;
  return showImage->sprite()->texture();
}

void TakePhoto::ExitPreview() {
  if (tv::GameObject* panel = previewPanel()) panel->setActive(false);
}

}  // namespace tarvik
