/*
 * Runs the camera screen from live view to background photo. OpenWebcam starts the stream,
 * update() fits the surface to it each frame, TakePhoto starts the capture routine, and
 * SelectPhoto installs the result. A stream that is present but stopped means a frozen picture or
 * a lost camera; no stream means the device has been let go. The photo and its sharper frame wait
 * in texture and fullFrame_ until they are installed or OpenWebcam discards them.
 */
#include "media/load_image_by_camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "canvas/control_item.h"
#include "media/background_photo.h"
#include "media/full_resolution.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/app_control.h"
#include "platform/services/camera_service.h"

namespace tarvik {

namespace {

// The centred part of a frame (in texture coordinates) that has the surface's shape, so
// that the picture fills the surface without being stretched. Both shapes are width over
// height; a shape that is not a positive number shows the whole frame.
tv::Rect centreCrop(float frameShape, float surfaceShape) {
  // Written as negated comparisons so that NaN also falls back to the whole frame.
  if (!(frameShape > 0.0f) || !(surfaceShape > 0.0f) || !std::isfinite(frameShape) ||
      !std::isfinite(surfaceShape))
    return {0, 0, 1, 1};
  // The frame is too wide, so its sides are cut: 16:9 on a square surface keeps 0.5625 of the
  // width, starting at 0.21875. Otherwise the top and bottom are cut in the same way.
  if (frameShape > surfaceShape) {
    const float w = surfaceShape / frameShape;
    return {(1.0f - w) * 0.5f, 0, w, 1};
  }
  const float h = frameShape / surfaceShape;
  return {0, (1.0f - h) * 0.5f, 1, h};
}

}  // namespace

void LoadImageByCamera::awake() {
  controlItem = getComponent<ControlItem>();
  tv::AppControl* app = world().service<tv::AppControl>();
  if (!app) return;
  app->whenQuitting([self = tv::handleOf(this)] {
    if (LoadImageByCamera* camera = self.get()) camera->CloseWebcam();
  });
  app->whenHidden([self = tv::handleOf(this)](bool hidden) {
    if (LoadImageByCamera* camera = self.get()) camera->windowHidden(hidden);
  });
}

void LoadImageByCamera::windowHidden(bool hidden) {
  if (hidden) {
    // Read before CloseWebcam clears webCam. A frozen photo does not count as live, so hiding the
    // window then leaves it alone.
    liveWhenShown_ = webCam && webCam->isPlaying();
    if (liveWhenShown_) CloseWebcam();
    return;
  }
  // The live view comes back only to the camera screen it was on.
  const bool screenUp = screen && screen->gameObject().activeInHierarchy();
  // The flag is cleared even when the camera screen is no longer up, so that a later showing of
  // the window does not start the camera. A stream opened in the meantime is left running.
  if (std::exchange(liveWhenShown_, false) && screenUp && !webCam) OpenWebcam();
}

void LoadImageByCamera::switchTo(MenuState s) const {
  if (setStateMenu) setStateMenu(s);
}

void LoadImageByCamera::showNoCamera(bool shown) const {
  if (noCamera) noCamera->setActive(shown);
}

void LoadImageByCamera::SetState(bool ok) {
  if (buttonOk) buttonOk->setSprite(stateButton[ok ? 0 : 1]);
}

void LoadImageByCamera::OpenWebcam() {
  texture = nullptr;
  fullFrame_ = nullptr;
  SetState(false);
  // Also stops a capture under way, which could otherwise store a photo after the old one was
  // discarded above.
  CloseWebcam();

  tv::CameraService* cameras = world().service<tv::CameraService>();
  if (!cameras) tv::logError("LoadImageByCamera: no camera service is installed");
  if (cameras && cameras->hasDevice()) webCam = cameras->openDefault();
  if (screen) screen->material().setTexture(tv::kMainTex, webCam ? webCam->texture() : nullptr);
  // The screen's own label says so for as long as it is up; a toast would say it twice.
  if (!webCam) {
    showNoCamera(true);
    return;
  }
  webCam->start();
  showNoCamera(!webCam->isPlaying());
}

void LoadImageByCamera::CloseWebcam() {
  // A routine stopped at its wait never reaches the line that shows the button again, so that is
  // done here.
  if (capturing()) {
    stopRoutine(capture_);
    if (button) button->setActive(true);
  }
  if (!webCam) return;
  webCam->stop();
  webCam = nullptr;
  if (screen) screen->material().setTexture(tv::kMainTex, nullptr);
}

void LoadImageByCamera::update() {
  if (!webCam) return;
  if (screen && cameraMain && webCam->width() > 0) {
    tv::Transform& t = screen->transform();
    tv::Vec3 s = t.localScale();
    s.x = static_cast<float>(webCam->height()) / static_cast<float>(webCam->width()) * 2.0f *
          cameraMain->orthographicSize();
    t.setLocalScale(s);
    // Read after the new local scale is set, so the crop uses the width just computed together
    // with the parents' scales. The absolute values below keep a mirrored surface from giving a
    // negative shape.
    const tv::Vec3 shown = t.lossyScale();
    screen->material().setMainTextureRect(
        centreCrop(static_cast<float>(webCam->width()) / static_cast<float>(webCam->height()),
                   std::abs(shown.x) / std::abs(shown.y)));
  }
  // A camera that went away mid-stream leaves neither a live view nor a photo.
  showNoCamera(!webCam->isPlaying() && !texture && !capturing());
}

void LoadImageByCamera::onDestroy() {
  if (webCam) webCam->stop();
}

void LoadImageByCamera::TakePhoto() {
  // The shutter pressed twice before the capture frame ends takes one photo.
  if (capturing()) return;
  if (webCam && webCam->isPlaying()) {
    capture_ = startRoutine(TakePhotoControl());
  } else {
    // Reached after a photo has frozen the stream as well as when there is no camera; both begin
    // afresh, and a waiting photo is discarded.
    OpenWebcam();
  }
}

tv::Routine LoadImageByCamera::TakePhotoControl() {
  if (button) button->setActive(false);
  co_await tv::endOfFrame();
  // Stopped but not released: frameShown() below still reads the stream's texture, which
  // CloseWebcam would have let go.
  if (webCam) webCam->stop();
  texture = captureScreen();
  // The sharper frame is kept only beside a screen capture, since it is later stored under that
  // picture.
  fullFrame_ = texture ? frameShown() : nullptr;
  SetState(texture != nullptr);
  if (button) button->setActive(true);
}

bool LoadImageByCamera::capturing() const {
  // The handle stays set after the routine has ended, so the world is asked whether it still runs.
  return capture_ && world().routineRunning(capture_);
}

tv::TexturePtr LoadImageByCamera::frameShown() const {
  const tv::TexturePtr frame = webCam ? webCam->texture() : nullptr;
  const tv::Material* material = screen ? screen->drawMaterial() : nullptr;
  if (!frame || !material || frame->width() <= 0 || frame->height() <= 0) return nullptr;
  // The crop that update() last set, turned into pixels: on a 1280 by 720 frame, x 0.21875 and
  // width 0.5625 give columns 280 up to 1000, a 720 by 720 picture. The right and top edges are
  // clamped to no less than the left and bottom ones, so a size is never negative, and an empty
  // one returns none.
  const tv::Rect uv = material->mainTextureRect();
  const int x0 =
      std::clamp(static_cast<int>(std::lround(uv.x * frame->width())), 0, frame->width());
  const int y0 =
      std::clamp(static_cast<int>(std::lround(uv.y * frame->height())), 0, frame->height());
  const int x1 =
      std::clamp(static_cast<int>(std::lround(uv.xMax() * frame->width())), x0, frame->width());
  const int y1 =
      std::clamp(static_cast<int>(std::lround(uv.yMax() * frame->height())), y0, frame->height());
  if (x1 <= x0 || y1 <= y0) return nullptr;
  auto out = std::make_shared<tv::Texture2D>(x1 - x0, y1 - y0, tv::TextureFormat::RGB24);
  for (int y = y0; y < y1; ++y)
    std::copy_n(frame->data() + static_cast<size_t>(y) * frame->width() + x0, x1 - x0,
                out->data() + static_cast<size_t>(y - y0) * out->width());
  out->setName("cameraFrame");
  out->apply();
  return out;
}

tv::TexturePtr LoadImageByCamera::captureScreen() const {
  const int w = world().screenWidth(), h = world().screenHeight();
  tv::RenderDevice* device = world().service<tv::RenderDevice>();
  if (!device || w <= 0 || h <= 0) {
    tv::logError("camera photo not taken: no render device to read the screen from");
    return nullptr;
  }
  auto t = std::make_shared<tv::Texture2D>(w, h, tv::TextureFormat::RGB24, false);
  // A failed read gives no photo, and the capture routine then shows OK in its not-ready look.
  if (!device->readPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, *t, 0, 0))
    return nullptr;
  t->setName("cameraPhoto");
  t->apply();
  return t;
}

void LoadImageByCamera::SelectPhoto() {
  if (!texture) {
    switchTo(MenuState::chooseImage);
    return;
  }
  if (!image || !cameraMain) {
    tv::logError("LoadImageByCamera on '" + gameObject().name() +
                 "' lacks its background or main camera; the photo is dropped");
    return;
  }
  // The background may have been hidden by a failed gallery pick before.
  image->gameObject().setActive(true);
  image->setSprite(tv::Sprite::fromTexture(texture));
  renewCollider<tv::BoxCollider2D>(*image);
  switchTo(MenuState::handleImage);

  const float sw = static_cast<float>(world().screenWidth());
  const float sh = static_cast<float>(world().screenHeight());
  // The photo was read from the whole screen, so its width and sw cancel out unless the screen has
  // been resized since: with size 5 and a height of 1920, s is 820 / 1920, about 0.43.
  const float s = (2.0f * cameraMain->orthographicSize() - 1.8f) * 100.0f * sw /
                  (static_cast<float>(texture->width()) * sh);
  placeBackground(*image, s);
  resetBackgroundLayer(*image);
  if (controlItem) controlItem->SetItemControl(&image->gameObject());
  SetState(true);
  // The saved picture draws the photo from the camera's own frame where that is sharper.
  if (FullResolution* sharp = getComponent<FullResolution>())
    sharp->keep(texture, std::move(fullFrame_));
  // Releases the frame even where no FullResolution component took it. texture is cleared after
  // keep() has used it as the key, and a second OK then finds no photo and goes to the start
  // screen.
  fullFrame_ = nullptr;
  texture = nullptr;
}

}  // namespace tarvik
