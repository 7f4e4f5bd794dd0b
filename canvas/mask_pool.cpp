#include "canvas/mask_pool.h"

#include <cstring>

#include "canvas/mask.h"
#include "canvas/stream_copy.h"

namespace tarvik {

namespace {

size_t maskBytes(const tv::Texture2D& t) {
  return static_cast<size_t>(t.width()) * static_cast<size_t>(t.height()) * sizeof(tv::Color32);
}

}  // namespace

tv::TexturePtr MaskPool::snapshot(const tv::Texture2D& source, bool stream) {
  for (auto it = free_.rbegin(); it != free_.rend(); ++it) {
    if ((*it)->width() != source.width() || (*it)->height() != source.height()) continue;
    tv::TexturePtr t = std::move(*it);
    free_.erase(std::next(it).base());
    bytes_ -= maskBytes(*t);
    if (stream)
      streamCopy(t->data(), source.data(), maskBytes(source));
    else
      std::memcpy(t->data(), source.data(), maskBytes(source));
    // A new version: whatever drew this texture before draws it afresh.
    t->apply();
    return t;
  }
  return copyMask(source);
}

void MaskPool::recycle(tv::TexturePtr texture) {
  // Held elsewhere (a drawer, the eraser, a test), the texture is still someone's mask.
  if (!texture || texture.use_count() != 1) return;
  if (texture->format() != tv::TextureFormat::RGBA32 || texture->mipmaps()) return;
  const size_t b = maskBytes(*texture);
  if (b == 0 || bytes_ + b > kBudget) return;
  bytes_ += b;
  // Stamped as written: nothing that remembers it as a recorded copy takes it for one again.
  texture->apply();
  free_.push_back(std::move(texture));
}

}  // namespace tarvik
