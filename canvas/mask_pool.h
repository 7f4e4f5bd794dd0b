// Mask textures kept for reuse by the history. Every step copies every layer's mask, and every
// dropped step frees as many; handing freed textures to the next copies saves the allocator
// from fetching fresh, unmapped memory for each of them.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/image/texture.h"

namespace tarvik {

class MaskPool {
 public:
  // Bytes of pixels kept at most; textures beyond it are freed at once.
  static constexpr size_t kBudget = size_t{32} << 20;

  // Copies beyond this many bytes in one step are written past the cache: they would only
  // push out what is in use, as a step is read again only when it is restored.
  static constexpr size_t kStreamFrom = size_t{4} << 20;

  // A private copy of source for a history step: same size, RGBA32 without mipmaps, every
  // pixel, uploaded. With stream, written past the cache.
  tv::TexturePtr snapshot(const tv::Texture2D& source, bool stream);
  // Takes back a mask that nobody else holds; others are left alone.
  void recycle(tv::TexturePtr texture);
  size_t bytes() const { return bytes_; }

 private:
  std::vector<tv::TexturePtr> free_;
  size_t bytes_ = 0;
};

// Whether the texture in a material slot, read into local, is held by nothing else: it can
// then be rewritten in place as if it were a new texture.
inline bool heldOnlyBySlot(const tv::TexturePtr& local) {
  return local && local.use_count() == 2;
}

}  // namespace tarvik
