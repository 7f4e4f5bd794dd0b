/*
 * Answers a pick in two halves: pickImage parks the handler, answer() parks a path, and beginFrame
 * joins them, so no handler runs inside pickImage. A save is split too, into file work that may
 * run on a worker and a follow-up that updates the album's record.
 */
#include "platform/services/fake/scripted_gallery.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"
#include "platform/services/album_folder.h"

namespace tv {

bool ScriptedGallery::requestPermission() {
  ++permissionRequests_;
  return true;
}

void ScriptedGallery::pickImage(const std::string& title, const std::string& mime, int maxSize,
                                PickHandler onPicked) {
  requests_.push_back({title, mime, maxSize});
  // A picker replaces the one still open, which then reports a cancel (in a later frame,
  // like every answer).
  if (PickHandler earlier = std::exchange(handler_, std::move(onPicked)))
    replaced_.push_back(std::move(earlier));
}

void ScriptedGallery::beginFrame() {
  // The list is swapped out first, so a handler may call pickImage here; a pick it displaces waits
  // for the next frame.
  for (PickHandler& h : std::exchange(replaced_, {})) h("");
  if (!handler_ || !queued_) return;
  // Both slots are emptied before the call, so a pick opened by the handler stays open for a later
  // answer.
  PickHandler handler = std::exchange(handler_, nullptr);
  const std::string path = std::move(*queued_);
  queued_.reset();
  handler(path);
}

PictureCopies ScriptedGallery::loadPicture(const std::string& path, int maxSize, int fullSize) {
  if (path.empty()) return {nullptr, nullptr, ImageProblem::unreadable};
  return decodePictureCopies(path, maxSize, fullSize);
}

void ScriptedGallery::saveToAlbum(ConstTexturePtr picture, const std::string& album,
                                  const std::string& fileName, SaveHandler done) {
  if (!picture) return;
  auto result = std::make_shared<SaveResult>();
  // Copies the root instead of capturing this, so the worker never touches album_.
  auto work = [result, picture, root = album_.root(), album, fileName] {
    *result = saveAlbumPicture(root, *picture, album, fileName);
  };
  auto then = [this, result, done = std::move(done)] {
    if (result->path) album_.record(*result->path);
    if (done) done(*result);
  };
  if (!jobs_) {
    work();
    then();
    return;
  }
  jobs_->post(std::move(work), std::move(then));
}

}  // namespace tv
