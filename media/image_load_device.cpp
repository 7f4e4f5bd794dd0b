/*
 * Takes a picture from the gallery picker to its user. LoadImageBG and LoadImage both open the
 * picker and pass the path to LoadPictureLater, which decodes it on a job and lets take() keep the
 * sharp copy or show the toast. The result then goes to setTexture for the background or to the
 * caller's handler. The callbacks hold a handle to the component, not a bare pointer, and do
 * nothing once it has gone.
 */
#include "media/image_load_device.h"

#include "canvas/control_item.h"
#include "canvas/step_recorder.h"
#include "i18n/language_manager.h"
#include "i18n/text_keys.h"
#include "media/background_photo.h"
#include "media/failure_causes.h"
#include "media/full_resolution.h"
#include "notice/toast.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"
#include "platform/services/gallery_service.h"

namespace tarvik {

void ImageLoadDevice::awake() {
  manager = getComponent<StepRecorder>();
  controlItem = getComponent<ControlItem>();
}

void ImageLoadDevice::start() {
  if (tv::GalleryService* g = gallery()) g->requestPermission();
}

tv::GalleryService* ImageLoadDevice::gallery() const {
  tv::GalleryService* g = world().service<tv::GalleryService>();
  if (!g) tv::logError("ImageLoadDevice: no gallery service is installed");
  return g;
}

std::string ImageLoadDevice::pickTitle() const {
  return currentText(world(), std::string(textKey::kPickTitle)).value_or(kPickTitle);
}

void ImageLoadDevice::switchTo(MenuState s) const {
  if (setStateMenu) setStateMenu(s);
}

void ImageLoadDevice::LoadImageBG() {
  tv::GalleryService* g = gallery();
  if (!g) return;
  // The picker answers in a later frame; by then a scene reload may have destroyed us.
  g->pickImage(pickTitle(), kPickMime, kSizeBound,
               [self = tv::handleOf(this)](const std::string& path) {
                 if (ImageLoadDevice* d = self.get()) d->OnGetImage(path);
               });
}

void ImageLoadDevice::OnGetImage(const std::string& path) {
  // A pick without a path leaves the present background as it is, whereas a picture that fails to
  // decode reaches setTexture as null and hides it.
  if (path.empty() || !gallery()) return;
  LoadPictureLater(path, [self = tv::handleOf(this)](const tv::TexturePtr& t) {
    if (ImageLoadDevice* d = self.get()) d->setTexture(t);
  });
}

tv::TexturePtr ImageLoadDevice::LoadPicture(const std::string& path) {
  tv::GalleryService* g = gallery();
  if (!g || path.empty()) return nullptr;
  return take(g->loadPicture(path, kSizeBound, FullResolution::kMaxSide));
}

void ImageLoadDevice::LoadPictureLater(const std::string& path, TextureHandler then) {
  tv::GalleryService* g = gallery();
  // Ends without calling then, so a caller that waits for an answer must deal with an empty path
  // itself, as LoadImage does.
  if (!g || path.empty()) return;
  // Shared by the two functions below: the job only fills it, and the second function, on the main
  // thread, takes the result out. Everything that touches the component, the toasts or the scene
  // belongs in the second.
  auto copies = std::make_shared<tv::PictureCopies>();
  tv::postJob(
      world(),
      [g, path, copies] { *copies = g->loadPicture(path, kSizeBound, FullResolution::kMaxSide); },
      [self = tv::handleOf(this), copies, then = std::move(then)] {
        ImageLoadDevice* d = self.get();
        if (!d) return;
        tv::TexturePtr t = d->take(std::move(*copies));
        if (then) then(t);
      });
}

tv::TexturePtr ImageLoadDevice::take(tv::PictureCopies copies) {
  if (!copies.editing) {
    // The cause is logged where the decode failed; the user learns it here.
    showToast(world(), std::string(textKey::kToastFileUnusable),
              {ToastArg::key(std::string(causeOf(copies.problem)))});
    return nullptr;
  }
  // Without a FullResolution component the sharp copy is dropped, and the picture is still usable
  // from its editing copy.
  if (copies.full)
    if (FullResolution* sharp = getComponent<FullResolution>())
      sharp->keep(copies.editing, std::move(copies.full));
  return copies.editing;
}

void ImageLoadDevice::setTexture(const tv::TexturePtr& t) {
  if (!image || !cameraMain) {
    tv::logError("ImageLoadDevice on '" + gameObject().name() +
                 "' lacks its background or main camera; the photo is dropped");
    return;
  }
  // A texture without width must stop here, since the scale below divides by it.
  const bool usable = t && t->width() > 0 && t->height() > 0;
  image->gameObject().setActive(usable);
  if (!usable) {
    switchTo(MenuState::chooseImage);
    return;
  }
  image->setSprite(tv::Sprite::fromTexture(t));
  renewCollider<tv::PolygonCollider2D>(*image);
  switchTo(MenuState::handleImage);

  const float size = cameraMain->orthographicSize();
  const float pw = static_cast<float>(cameraMain->pixelWidth());
  const float ph = static_cast<float>(cameraMain->pixelHeight());
  // With size 5, a 1080 by 1920 view and a photo 512 wide this is 8.2 * 100 / 512 * 0.5625, about
  // 0.90. A photo twice as wide gets half the scale, so the width on the canvas does not depend on
  // the photo's resolution, until placeBackground shrinks it to fit.
  const float s = (2.0f * size - 1.8f) * 100.0f / static_cast<float>(t->width()) * pw / ph;
  placeBackground(*image, s);

  if (controlItem) controlItem->SetItemControl(&image->gameObject());
  resetBackgroundLayer(*image);
  // Last, so that the step is recorded with the photo placed, selected and its mask cleared.
  if (manager) manager->SaveStep();
}

void ImageLoadDevice::LoadImage(TextureHandler OnGet) {
  tv::GalleryService* g = gallery();
  if (!g) return;
  g->pickImage(pickTitle(), kPickMime, kSizeBound,
               [self = tv::handleOf(this), OnGet = std::move(OnGet)](const std::string& path) {
                 // A handler of a scene that has been reloaded meanwhile is not called.
                 ImageLoadDevice* d = self.get();
                 if (!OnGet || !d) return;
                 if (path.empty()) {
                   // Unlike OnGetImage, this tells the handler about a pick without a path, so
                   // that it can end its own wait.
                   OnGet(nullptr);
                   return;
                 }
                 d->LoadPictureLater(path, OnGet);
               });
}

}  // namespace tarvik
