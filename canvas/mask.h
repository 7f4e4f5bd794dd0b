// Erase masks: RGBA32 textures stretched over a layer's sprite. Alpha 0 shows the layer's
// pixel, alpha 1 hides it; the colour channels carry nothing.
#pragma once

#include <cstddef>

#include "platform/image/texture.h"

namespace tarvik {

// A default mask is this wide for every picture up to four times as tall as wide, so a
// mask copy and a brush stroke cost the same for large and small pictures of one shape.
inline constexpr int kMaskWidth = 256;
// No mask holds more pixels than this (1 MB): a taller picture gets a narrower mask of its
// shape, so a very tall picture costs no more than an ordinary one.
inline constexpr int kMaskMaxArea = kMaskWidth * 1024;
// The tallest mask a texture can hold.
inline constexpr int kMaskMaxHeight = 16384;

struct MaskSize {
  int width = 1;
  int height = 1;
  bool operator==(const MaskSize&) const = default;
};

// Size of the default mask for a w x h picture: 256 wide and trunc(float(h * 256) / float(w))
// high while that stays within kMaskMaxArea; past it, the widest mask of the picture's shape
// within that area. Each side is at least 1 and the height at most kMaskMaxHeight.
MaskSize defaultMaskSize(int width, int height);

// Bytes of a mask's pixels.
inline size_t maskBytes(MaskSize s) {
  return static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * sizeof(tv::Color32);
}

// A private copy of a mask: same size, RGBA32 without mipmaps, every pixel, uploaded.
tv::TexturePtr copyMask(const tv::Texture2D& source);

}  // namespace tarvik
