/*
 * Opens a picture picker over the app and passes its answer to the caller's handler. A pick builds
 * the screen, and a hook's tick then polls it once a frame until it answers, closes it and calls
 * the handler. One worker, made at the first pick, serves the screens in turn. Loading decodes on
 * the calling thread, while saving goes through a job.
 */
#include "platform/ui/desktop_gallery.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"
#include "platform/services/album_folder.h"
#include "platform/ui/desktop_gallery_picker.h"
#include "platform/ui/desktop_gallery_thumbnails.h"
#include "platform/ui/desktop_overlay.h"

namespace tv {

DesktopGallery::DesktopGallery(World& world, std::filesystem::path picturesDir)
    : world_(world), picturesDir_(picturesDir), album_(std::move(picturesDir)) {}

// Handlers still waiting are dropped without a call.
DesktopGallery::~DesktopGallery() {
  picker_.reset();
  // The hook's object goes at the end of a frame; it must not call back meanwhile.
  if (FrameHook* h = hook_.get()) {
    h->tick = nullptr;
    world_.destroy(&h->gameObject());
  }
}

void DesktopGallery::pickImage(const std::string& title, const std::string&, int,
                               PickHandler onPicked) {
  if (!hook_)
    hook_ = makeFrameHook(world_, "galleryPicker", PickerScreen::kLayer, [this] { tick(); });
  if (!worker_) worker_ = std::make_unique<ThumbnailWorker>();
  // A new pick replaces the open one, whose handler learns of a cancel in a later frame.
  if (PickHandler earlier = std::exchange(handler_, std::move(onPicked)))
    replaced_.push_back(std::move(earlier));
  // The old screen must go before the new one is built. Its destructor cancels the shared worker,
  // and by plain assignment that would come after the new screen's begin and drop the new batch.
  picker_.reset();
  picker_ =
      std::make_unique<PickerScreen>(world_, hook_->transform(), title, picturesDir_, *worker_);
}

void DesktopGallery::tick() {
  // The list is emptied before the calls, so a handler may start another pick from here.
  for (PickHandler& h : std::exchange(replaced_, {})) h("");
  if (!picker_) return;
  std::optional<std::string> answer = picker_->frame();
  if (!answer) return;
  picker_.reset();
  // The screen is closed and the handler moved out first, so a handler that picks again finds no
  // open pick and is not itself queued as replaced.
  PickHandler handler = std::exchange(handler_, nullptr);
  if (handler) handler(*answer);
}

PictureCopies DesktopGallery::loadPicture(const std::string& path, int maxSize, int fullSize) {
  if (path.empty()) return {nullptr, nullptr, ImageProblem::unreadable};
  return decodePictureCopies(path, maxSize, fullSize);
}

void DesktopGallery::saveToAlbum(ConstTexturePtr picture, const std::string& album,
                                 const std::string& fileName, SaveHandler done) {
  if (!picture) return;
  auto result = std::make_shared<SaveResult>();
  // Both lambdas hold what they need by value and not the gallery; result carries the outcome from
  // one to the other.
  postJob(
      world_,
      [result, picture, root = album_.root(), album, fileName] {
        *result = saveAlbumPicture(root, *picture, album, fileName);
        if (result->path) logInfo("picture saved to " + result->path->string());
      },
      [result, done = std::move(done)] {
        if (done) done(*result);
      });
}

}  // namespace tv
