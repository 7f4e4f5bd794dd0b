#include "platform/services/fake/scripted_gallery.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"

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
  for (PickHandler& h : std::exchange(replaced_, {})) h("");
  if (!handler_ || !queued_) return;
  PickHandler handler = std::exchange(handler_, nullptr);
  const std::string path = std::move(*queued_);
  queued_.reset();
  handler(path);
}

TexturePtr ScriptedGallery::loadImage(const std::string& path, int maxSize) {
  if (path.empty()) return nullptr;
  return loadImageFile(path, maxSize);
}

void ScriptedGallery::saveToAlbum(const Texture2D& picture, const std::string& album,
                                  const std::string& fileName, SaveHandler done) {
  const bool ok = album_.save(picture, album, fileName).has_value();
  if (done) done(ok);
}

}  // namespace tv
