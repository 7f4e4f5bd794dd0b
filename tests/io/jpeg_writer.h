// JPEG files for tests, written with libjpeg into memory: RGB, CMYK (Adobe's inverted kind)
// or YCCK, from a function that gives each pixel, row by row, so that large pictures need
// no buffer of their own.
#pragma once

#include <jpeglib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace tv::testing {

enum class JpegInk { rgb, cmyk, ycck };

// pixel(x, y, out) writes 3 bytes (RGB) or 4 (C, M, Y, K as stored) for row y from the top.
inline std::vector<uint8_t> writeJpeg(int w, int h, JpegInk ink,
                                      const std::function<void(int, int, uint8_t*)>& pixel,
                                      int quality = 95, bool progressive = false) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &out, &size);
  info.image_width = static_cast<JDIMENSION>(w);
  info.image_height = static_cast<JDIMENSION>(h);
  const int channels = ink == JpegInk::rgb ? 3 : 4;
  info.input_components = channels;
  info.in_color_space = ink == JpegInk::rgb ? JCS_RGB : JCS_CMYK;
  jpeg_set_defaults(&info);
  if (ink == JpegInk::ycck) jpeg_set_colorspace(&info, JCS_YCCK);
  jpeg_set_quality(&info, quality, TRUE);
  if (progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(static_cast<size_t>(w) * static_cast<size_t>(channels));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixel(x, y, &row[static_cast<size_t>(x * channels)]);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> bytes(out, out + size);
  std::free(out);
  return bytes;
}

}  // namespace tv::testing
