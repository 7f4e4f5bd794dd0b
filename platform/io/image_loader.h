// Loading image files (PNG, JPEG, GIF, BMP, WebP) into RGBA32 textures, scaled down to a
// bound while they decode, so that a photo of any size a camera takes loads within a
// bounded amount of memory. Safe to call from any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/image/texture.h"

namespace tv {

// Pictures with more pixels than this are refused before decoding (no camera comes near).
inline constexpr int64_t kMaxImagePixels = 1'000'000'000;
// A loaded picture never has more pixels than this; larger results are scaled down further.
inline constexpr int64_t kMaxLoadedPixels = 64'000'000;

// Why a picture could not be used.
enum class ImageProblem {
  none,
  unreadable,  // missing, not a regular file, cannot be read
  notAnImage,  // not one of the supported kinds
  damaged,     // truncated or corrupt
  tooLarge,    // more than kMaxImagePixels, or cannot be decoded within the memory bound
};

struct ImageLoad {
  // Rows bottom to top, upright by its EXIF orientation, named after the file's stem (or
  // the name given); nullptr when the picture cannot be used.
  TexturePtr texture;
  ImageProblem problem = ImageProblem::none;
  // The cause in words, as logged; empty when loaded.
  std::string error;
  // The picture's own size, upright; 0 x 0 when its header could not be read.
  int sourceWidth = 0, sourceHeight = 0;
};

// Decodes a picture with its longest side scaled down to at most maxSide by area averaging
// (aspect kept, never scaled up; maxSide 0 keeps the picture's size up to 16384 a side),
// and within kMaxLoadedPixels. JPEGs decode at a reduced scale and PNGs row by row, so the
// full-size pixels are never held. A picture that cannot be used gives no texture, its
// problem and one log line; nothing large is allocated for it.
ImageLoad decodeImageFile(const std::filesystem::path& path, int maxSide = 0);
// The same for a file's bytes in memory; name names the texture and the log line.
ImageLoad decodeImageBytes(std::span<const uint8_t> bytes, int maxSide = 0,
                           const std::string& name = {});

// The texture alone.
TexturePtr loadImageFile(const std::filesystem::path& path, int maxSide = 0);
TexturePtr loadImageBytes(const std::vector<uint8_t>& bytes, int maxSide = 0,
                          const std::string& name = {});

}  // namespace tv
