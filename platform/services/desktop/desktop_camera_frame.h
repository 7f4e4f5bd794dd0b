// Camera frames as they come from a device: RGB24, top row first, each row stride bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image/texture.h"

namespace tv {

struct CameraFrame {
  int width = 0;
  int height = 0;
  int stride = 0;  // bytes per row, at least width * 3
  std::vector<uint8_t> rgb;
};

// Copies the frame into dst (a texture of the frame's size; another size is refused and
// logged), turning rows bottom to top. False when refused.
bool copyFrameToTexture(const CameraFrame& frame, Texture2D& dst);

// A frame of w x h pixels from an RGBA texture (rows bottom to top), each pixel taken from
// the nearest texture pixel, so pictures of any size become frames of one size.
void frameFromTexture(const Texture2D& src, int w, int h, CameraFrame& out);

}  // namespace tv
