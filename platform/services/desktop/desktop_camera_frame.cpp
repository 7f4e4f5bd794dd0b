/*
 * Converts between camera frames and textures in both directions, row by row from the top. Texture
 * rows are addressed through topDownRow, so the loops themselves need no flip. Frame rows are
 * reached by stepping in strides, which passes over padding at the end of a row.
 */
#include "platform/services/desktop/desktop_camera_frame.h"

#include <string>

#include "platform/core/log.h"

namespace tv {

bool copyFrameToTexture(const CameraFrame& frame, Texture2D& dst) {
  // The last two tests keep the copy inside rgb: a row must hold three bytes a pixel, and the
  // buffer must hold each row at its full stride.
  if (dst.width() != frame.width || dst.height() != frame.height ||
      frame.stride < frame.width * 3 ||
      frame.rgb.size() < static_cast<size_t>(frame.stride) * static_cast<size_t>(frame.height)) {
    logError("camera frame of " + std::to_string(frame.width) + " x " +
             std::to_string(frame.height) + " does not fit its texture of " +
             std::to_string(dst.width()) + " x " + std::to_string(dst.height()));
    return false;
  }
  const size_t w = static_cast<size_t>(frame.width);
  for (int y = 0; y < frame.height; ++y) {
    // Frame rows run top down.
    const uint8_t* src =
        frame.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.stride);
    Color32* row = dst.topDownRow(y);
    for (size_t x = 0; x < w; ++x) row[x] = {src[3 * x], src[3 * x + 1], src[3 * x + 2], 255};
  }
  return true;
}

void frameFromTexture(const Texture2D& src, int w, int h, CameraFrame& out) {
  out.width = w;
  out.height = h;
  out.stride = w * 3;
  out.rgb.resize(static_cast<size_t>(out.stride) * static_cast<size_t>(h));
  if (w <= 0 || h <= 0 || src.width() <= 0 || src.height() <= 0) return;
  for (int y = 0; y < h; ++y) {
    // Rounding down keeps the index below the source height: 4 rows brought to 2 take rows 0 and
    // 2.
    const Color32* in = src.topDownRow(y * src.height() / h);
    uint8_t* row = out.rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(out.stride);
    for (int x = 0; x < w; ++x) {
      const int sx = x * src.width() / w;
      const Color32 c = in[sx];
      row[3 * x] = c.r;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.b;
    }
  }
}

}  // namespace tv
