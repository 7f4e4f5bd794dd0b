// PNG files for tests, written with libpng into memory row by row from a function that gives
// each pixel: any colour type and depth libpng writes, interlaced or not.
#pragma once

#include <png.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace tv::testing {

struct PngForm {
  int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  int depth = 8;
  bool interlaced = false;
  // For PNG_COLOR_TYPE_PALETTE: the colours and their alphas (tRNS).
  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
};

// pixel(x, y, out) writes the samples of one pixel (row y from the top) as libpng packs
// them: a byte per sample up to depth 8, big-endian pairs for depth 16, one index for
// palettes.
inline std::vector<uint8_t> writePngRows(int w, int h, const PngForm& form,
                                         const std::function<void(int, int, uint8_t*)>& pixel) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, size_t n) {
        auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
        o->insert(o->end(), data, data + n);
      },
      [](png_structp) {});
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), form.depth,
               form.colourType, form.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!form.palette.empty())
    png_set_PLTE(png, info, form.palette.data(), static_cast<int>(form.palette.size()));
  if (!form.paletteAlpha.empty())
    png_set_tRNS(png, info, form.paletteAlpha.data(), static_cast<int>(form.paletteAlpha.size()),
                 nullptr);
  png_write_info(png, info);
  if (form.depth < 8) png_set_packing(png);  // one pixel a byte in the rows given
  const int channels = png_get_channels(png, info);
  const size_t bytesPerPixel = static_cast<size_t>(channels) * (form.depth == 16 ? 2u : 1u);
  std::vector<uint8_t> row(static_cast<size_t>(w) * bytesPerPixel);
  const int passes = form.interlaced ? png_set_interlace_handling(png) : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) pixel(x, y, &row[static_cast<size_t>(x) * bytesPerPixel]);
      png_write_row(png, row.data());
    }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace tv::testing
