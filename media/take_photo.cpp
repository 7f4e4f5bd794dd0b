/*
 * Turns the canvas into a picture in two stages. SavePhoto stages and frames the canvas, and
 * TakeScreenShot records the draw list and lets the canvas go back within the same call. Jobs then
 * draw from that recording, so later edits to the scene do not have to wait for them. Each
 * snapshot takes a new generation number, which lets jobs and completion steps of an older one
 * drop out. Callers get the result through WhenPictureReady, which queues them while a drawing is
 * under way.
 */
#include "media/take_photo.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "input/camera_fit_object.h"
#include "media/full_resolution.h"
#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_draw.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/jobs.h"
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

void TakePhoto::awake() {
  fullResolution = getComponent<FullResolution>();
}

bool TakePhoto::configured() const {
  return cameraMain && cameraView && imageBG && showImage && sceneTakePhoto && waterMask &&
         cameraMask;
}

// Found through the preview picture's parent, so moving showImage in the hierarchy changes which
// object is shown and hidden.
tv::GameObject* TakePhoto::previewPanel() const {
  tv::Transform* parent = showImage ? showImage->transform().parent() : nullptr;
  return parent ? &parent->gameObject() : nullptr;
}

bool TakePhoto::capturing() const {
  return drawing_;
}

// Gives 0 when there is no background to measure. For example, a 1000x500 texture at 100 pixels
// per unit and scale 0.5 covers 5x2.5 units; with a 4000x2000 full copy the density is 4000 / 5 =
// 800.
float TakePhoto::backgroundDensity() const {
  const auto* bg = imageBG ? imageBG->getComponent<tv::SpriteRenderer>() : nullptr;
  const tv::SpritePtr& sprite = bg ? bg->sprite() : nullptr;
  if (!sprite || !sprite->texture()) return 0.0f;
  const tv::TexturePtr& shown = sprite->texture();
  const tv::TexturePtr full = fullResolution ? fullResolution->copyOf(shown) : nullptr;
  const float pixelsW = static_cast<float>(full ? full->width() : shown->width());
  const float pixelsH = static_cast<float>(full ? full->height() : shown->height());
  const tv::Vec3 scale = bg->transform().lossyScale();
  // The whole texture's size in the world, whatever part of it the sprite shows.
  const float worldW =
      static_cast<float>(shown->width()) / sprite->pixelsPerUnit() * std::abs(scale.x);
  const float worldH =
      static_cast<float>(shown->height()) / sprite->pixelsPerUnit() * std::abs(scale.y);
  // Written as a negated test so that a NaN size is refused along with zero, before the divisions.
  if (!(worldW > 0.0f) || !(worldH > 0.0f)) return 0.0f;
  // Under uneven scaling the denser axis decides, so neither axis is undersampled at this density.
  return std::max(pixelsW / worldW, pixelsH / worldH);
}

void TakePhoto::SavePhoto() {
  if (!configured()) {
    tv::logError("TakePhoto on '" + gameObject().name() + "' is missing scene objects");
    return;
  }
  auto* fit = cameraView->getComponent<CameraFitObject>();
  if (!fit) {
    tv::logError("TakePhoto: the capture camera '" + cameraView->gameObject().name() +
                 "' has no CameraFitObject");
    return;
  }

  sceneTakePhoto->setActive(true);
  if (tv::GameObject* panel = previewPanel()) panel->setActive(true);
  tv::Transform& canvas = imageBG->transform();
  // Kept before the move, because the callback at the end restores the canvas from it.
  imagePos = canvas.localPosition();
  canvas.setPosition(sceneTakePhoto->transform().position());

  std::vector<tv::Collider2D*> boxs;
  if (tv::Collider2D* c = liveCollider(*imageBG)) boxs.push_back(c);
  // Only the canvas's direct children are looked at; hidden layers do not widen the framing.
  for (tv::Transform* child : canvas.children()) {
    const tv::GameObject& layer = child->gameObject();
    if (!layer.activeSelf()) continue;
    if (tv::Collider2D* c = liveCollider(layer)) boxs.push_back(c);
  }
  tv::Bounds bounds;
  fit->FitObject(boxs, bounds);

  // Centre minus extents is the lower-left corner. It goes through screen space because the
  // watermark is placed by another camera: the same screen point can be a different world point
  // for each. This has to follow FitObject, which sets up the framing and the bounds.
  const tv::Vec3 corner = bounds.center - bounds.extents;
  const tv::Vec3 screen = cameraView->worldToScreenPoint(corner);
  const tv::Vec3 p = cameraMask->screenToWorldPoint(screen);
  tv::Transform& mark = waterMask->transform();
  mark.setPosition({p.x, p.y + 1.0f, mark.position().z});

  // The callback runs inside this call, right after the recording, so capturing this directly is
  // enough. If it were deferred, the canvas would stay on the stage and the callback would need a
  // handle.
  TakeScreenShot([this] {
    imageBG->transform().setLocalPosition(imagePos);
    sceneTakePhoto->setActive(false);
  });
}

void TakePhoto::TakeScreenShot(std::function<void()> onDone) {
  // What the capture and watermark cameras show over the capture camera's rectangle, at the
  // export's size; the stage never reaches the screen.
  const float aspect = cameraView->aspect();
  const float framingHeight = 2.0f * cameraView->orthographicSize();
  // The second argument is the framing's longer side in world units. An orthographic size of 5
  // gives a height of 10; aspect 1.5 makes the longer side 15, while aspect 0.5 leaves it at 10.
  size_ = exportSize(aspect, framingHeight * std::max(aspect, 1.0f), backgroundDensity());
  const tv::Camera* cameras[] = {cameraView, cameraMask};
  FullResolution* sharp = fullResolution;
  tv::RenderDevice* device = world().service<tv::RenderDevice>();
  auto list = std::make_shared<tv::OffscreenFrame>();
  if (device)
    *list = device->recordOffscreen(
        world(), cameras, cameraView->pixelRect(), size_.width, size_.height,
        [sharp](const tv::TexturePtr& t) { return sharp ? sharp->copyOf(t) : nullptr; });
  else
    tv::logError("snapshot not taken: no render device to draw it with");
  // Runs once the recording is made, before anything is drawn, so the scene can be put back at
  // once.
  if (onDone) onDone();

  // Handlers still waiting for an older snapshot stay in waiting_ and receive this one's picture
  // instead.
  const uint64_t generation = ++generation_;
  drawing_ = true;
  picture_ = nullptr;
  if (showImage) showImage->setSprite(nullptr);
  // A snapshot taken again before this one is drawn makes its drawing pointless.
  latest_->store(generation);
  const std::shared_ptr<std::atomic<uint64_t>> latest = latest_;

  // The preview is drawn first, at the size it shows on the screen.
  const float shownWidth = std::round(cameraMain->pixelRect().width);
  // Never enlarges: a 4000-pixel export shown 1000 pixels wide is drawn at 0.25. When the ratio is
  // practically 1, or the shown width is below one pixel, no separate preview is drawn and the
  // full picture serves as the preview.
  const float scale = std::min(1.0f, shownWidth / static_cast<float>(std::max(1, size_.width)));
  const bool ownPreview = scale < 0.999f && shownWidth >= 1.0f;
  auto self = tv::handleOf(this);
  if (ownPreview) {
    auto preview = std::make_shared<tv::TexturePtr>();
    tv::postJob(
        world(),
        [list, scale, preview, latest, generation] {
          if (*latest == generation)
            *preview = tv::drawOffscreen(*list, scale, tv::TextureFormat::RGB24);
        },
        [self, preview, generation] {
          TakePhoto* me = self.get();
          // The check inside the job is not enough, as a newer snapshot may start while this one
          // is already being drawn.
          if (me && me->generation_ == generation && *preview) me->showPreview(*preview);
        });
  }
  auto picture = std::make_shared<tv::TexturePtr>();
  tv::postJob(
      world(),
      [list, picture, latest, generation] {
        if (*latest == generation)
          *picture = tv::drawOffscreen(*list, 1.0f, tv::TextureFormat::RGB24);
      },
      [self, picture, generation, ownPreview] {
        TakePhoto* me = self.get();
        if (!me || me->generation_ != generation) return;
        if (!ownPreview && *picture) me->showPreview(*picture);
        me->finish(generation, *picture);
      });
}

// The scale is inverse to the texture's width, so a reduced preview and the full picture appear
// equally wide. With orthographic size 5 and a 1000x2000 screen, a 1000-pixel preview gets 0.5 and
// a 500-pixel one gets 1.
void TakePhoto::showPreview(const tv::TexturePtr& preview) {
  preview->setName("snapshot");
  showImage->setSprite(tv::Sprite::fromTexture(preview));
  const float sw = static_cast<float>(world().screenWidth());
  const float sh = static_cast<float>(world().screenHeight());
  const float s = 2.0f * cameraMain->orthographicSize() * 100.0f * sw /
                  (static_cast<float>(preview->width()) * sh);
  showImage->transform().setLocalScale({s, s, s});
  if (onShown) onShown();
}

void TakePhoto::finish(uint64_t, const tv::TexturePtr& picture) {
  // Both fields are set before the handlers run, so a handler that calls GetImage or
  // WhenPictureReady gets this result at once.
  drawing_ = false;
  picture_ = picture;
  if (picture_)
    picture_->setName("snapshot");
  else
    tv::logError("snapshot not drawn: no memory for a " + std::to_string(size_.width) + "x" +
                 std::to_string(size_.height) + " picture");
  // The list is swapped out first, so a handler that queues another one does not alter the vector
  // being walked. A failed drawing still calls them, with a null picture.
  for (PictureHandler& h : std::exchange(waiting_, {}))
    if (h) h(picture_);
}

void TakePhoto::WhenPictureReady(PictureHandler handler) {
  if (!handler) return;
  if (!drawing_) {
    handler(picture_);
    return;
  }
  waiting_.push_back(std::move(handler));
}

tv::TexturePtr TakePhoto::GetImage() const {
  return drawing_ ? nullptr : picture_;
}

void TakePhoto::ExitPreview() {
  if (tv::GameObject* panel = previewPanel()) panel->setActive(false);
}

}  // namespace tarvik
