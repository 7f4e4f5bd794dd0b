// Pictures at the size they are drawn at. An upright picture that is not drawn one texel a
// pixel is drawn at a whole number of pixels on whole pixels, as if resampled to that size;
// a copy of it resampled so is kept (within a budget, least recently used first out), so
// that the frame copies instead of stretching. Shrunk to less than half, a picture is drawn
// from its texels averaged two by two (as often as that takes), so that bilinear filtering
// skips none. Which way a quad is drawn depends only on the quad: with or without a kept
// copy it shows the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "platform/core/worker_pool.h"
#include "platform/image/pixel_rect.h"
#include "platform/render/draw_list.h"
#include "platform/render/pixman_textures.h"

namespace tv {

// How an upright quad of a w x h texture is drawn at its size.
struct DrawnSize {
  PixelRect texels;           // the texels it shows, whole
  int halvings = 0;           // times they are averaged two by two first
  int width = 0, height = 0;  // the size they are resampled to, along the texture's axes
  // The quad's corners on the whole pixels it covers, their texture coordinates over the
  // texels (once halved, over the halved picture).
  std::array<DrawVertex, 4> quad{};
};
// nullopt when the quad is drawn as it is: turned, one to one already, or degenerate.
std::optional<DrawnSize> drawnSize(const DrawVertex* quad, int texWidth, int texHeight);

class PixmanPrescaled {
 public:
  static constexpr size_t kBudgetBytes = size_t{64} << 20;

  // The texels of the picture averaged two by two `halvings` times; kept while frames draw
  // from it.
  const PixmanPicture* halved(const PixmanPicture& picture, const PixelRect& texels, int halvings);
  // The picture resampled to width x height with bilinear filtering, kept within the budget;
  // nullptr when it does not fit (the quad is then drawn from the picture itself).
  const PixmanPicture* resized(const PixmanPicture& picture, int width, int height,
                               WorkerPool& pool);
  // Drops halved pictures no frame drew from since the last call.
  void endFrame();
  size_t resizedCount() const { return resized_.size(); }

 private:
  struct Entry {
    PixmanPicture picture;
    uint64_t lastUse = 0;
  };
  // The source's serial and the texels, or the size.
  using Key = std::tuple<uint64_t, int, int, int, int, int>;
  std::map<Key, Entry> halved_, resized_;
  size_t resizedBytes_ = 0;
  uint64_t frame_ = 1, serials_ = 0;
};

// Serials of resampled pictures, apart from those of the textures' own copies.
inline constexpr uint64_t kResampledSerials = uint64_t{1} << 62;

}  // namespace tv
