/*
 * Encodes textures with encodePng and reads the bytes back with libpng's simplified reader, so a
 * mistake shared by the app's encoder and loader can't hide. The decoded rows run from the top and
 * texture rows from the bottom, so each comparison flips y. The round-trip tests run once per
 * texture format; the others cover the choice of an alpha channel and the refusal of an empty
 * picture.
 */
#include "platform/io/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>

#include "platform/core/log.h"

namespace tv {
namespace {

// A width and height of 0 stand for a failed decode, which the size assertions in the tests then
// catch.
struct Decoded {
  int width = 0, height = 0;
  bool hasAlpha = false;
  std::vector<uint8_t> rgba;  // top row first, as stored in the file
};

// Decodes with libpng's own reader, independent of the app's loader.
Decoded decode(const std::vector<uint8_t>& file) {
  png_image img{};
  // libpng requires the version to be set and the rest of the struct to be zero before reading
  // begins.
  img.version = PNG_IMAGE_VERSION;
  Decoded d;
  if (!png_image_begin_read_from_memory(&img, file.data(), file.size())) return d;
  // This must be read before the next line replaces the file's own format with the one wanted for
  // output.
  d.hasAlpha = (img.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  img.format = PNG_FORMAT_RGBA;
  d.width = static_cast<int>(img.width);
  d.height = static_cast<int>(img.height);
  // The size macro depends on the format chosen above: four bytes a pixel, with no padding between
  // rows.
  d.rgba.resize(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, d.rgba.data(), 0, nullptr)) d.width = d.height = 0;
  return d;
}

// Over the 7 x 5 texture no channel wraps: red reaches 6 * 37 + 4 = 226 and alpha falls to 255 -
// 18 - 4 = 233, so there is real translucency to lose.
Color32 patternAt(int x, int y) {
  return {static_cast<uint8_t>(x * 37 + y), static_cast<uint8_t>(y * 11),
          static_cast<uint8_t>(x ^ y), static_cast<uint8_t>(255 - x * 3 - y)};
}

class PngRoundTrip : public ::testing::TestWithParam<TextureFormat> {};

TEST_P(PngRoundTrip, KeepsRowOrderAndPixels) {
  const TextureFormat format = GetParam();
  Texture2D tex(7, 5, format);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) tex.setPixel32(x, y, patternAt(x, y));

  const auto file = encodePng(tex);
  ASSERT_TRUE(file.has_value());
  const Decoded d = decode(*file);
  ASSERT_EQ(d.width, 7);
  ASSERT_EQ(d.height, 5);
  EXPECT_EQ(d.hasAlpha, format != TextureFormat::RGB24);  // the pattern is translucent
  for (int fileRow = 0; fileRow < 5; ++fileRow) {
    const int y = 4 - fileRow;  // texture row 0 is the bottom, file row 0 the top
    for (int x = 0; x < 7; ++x) {
      const uint8_t* p = &d.rgba[static_cast<size_t>((fileRow * 7 + x) * 4)];
      // Read back from the texture instead of from patternAt, because RGB24 has no room for the
      // pattern's alpha.
      const Color32 want = tex.getPixel32(x, y);
      EXPECT_EQ((Color32{p[0], p[1], p[2], p[3]}), want) << "x=" << x << " y=" << y;
    }
  }
}

TEST_P(PngRoundTrip, LargePictureCompressedInBandsDecodesWhole) {
  // Large enough to be cut into several bands; noise so that nothing compresses away.
  const TextureFormat format = GetParam();
  Texture2D tex(1024, 999, format);
  // A fixed seed gives the same picture on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  for (int y = 0; y < tex.height(); ++y)
    for (int x = 0; x < tex.width(); ++x) {
      // Unsigned overflow wraps by definition and is part of the generator. The top byte is taken
      // below because the low bits of such a generator repeat quickly.
      seed = seed * 1664525u + 1013904223u;
      const uint8_t n = static_cast<uint8_t>(seed >> 24);
      // Flat runs on some rows, noise on others, a distinct top and bottom row.
      const bool flat = (y / 7) % 3 == 0;
      // Rows 0 to 6 are flat, 7 to 20 noisy, 21 to 27 flat again, and so on. Green holds the row
      // modulo 256 and blue the column, so misplaced rows show up even in flat parts.
      tex.setPixel32(x, y,
                     {static_cast<uint8_t>(flat ? 90 : n), static_cast<uint8_t>(y),
                      static_cast<uint8_t>(x), static_cast<uint8_t>(flat ? 255 : n ^ 0x5a)});
    }
  const auto file = encodePng(tex);
  ASSERT_TRUE(file.has_value());
  const Decoded d = decode(*file);
  ASSERT_EQ(d.width, 1024);
  ASSERT_EQ(d.height, 999);
  // Counting gives one failure message instead of up to 1,022,976.
  size_t mismatches = 0;
  for (int fileRow = 0; fileRow < d.height; ++fileRow)
    for (int x = 0; x < d.width; ++x) {
      const uint8_t* p =
          &d.rgba[(static_cast<size_t>(fileRow) * 1024 + static_cast<size_t>(x)) * 4];
      if (!(Color32{p[0], p[1], p[2], p[3]} == tex.getPixel32(x, d.height - 1 - fileRow)))
        ++mismatches;
    }
  EXPECT_EQ(mismatches, 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, PngRoundTrip,
                         ::testing::Values(TextureFormat::RGBA32, TextureFormat::ARGB32,
                                           TextureFormat::RGB24));

// An opaque picture is stored without an alpha channel whatever its texture's format; one
// translucent pixel keeps it.
TEST(PngCodec, OpaquePicturesAreStoredAsRgb) {
  for (const bool translucentPixel : {false, true}) {
    Texture2D tex(64, 48, TextureFormat::RGBA32);
    for (int y = 0; y < 48; ++y)
      for (int x = 0; x < 64; ++x) tex.setPixel32(x, y, {uint8_t(x * 4), uint8_t(y * 5), 7, 255});
    // Column 63 of texture row 0 is the last pixel in file order, and 254 is one step below
    // opaque, so a scan that stops early or tolerates near-opaque alpha would fail.
    if (translucentPixel) tex.setPixel32(63, 0, {1, 2, 3, 254});
    const auto file = encodePng(tex);
    ASSERT_TRUE(file.has_value());
    const Decoded d = decode(*file);
    EXPECT_EQ(d.hasAlpha, translucentPixel);
    ASSERT_EQ(d.width, 64);
    // File row 47 is the last of 48 and matches texture row 0.
    const uint8_t* bottomRight = &d.rgba[(static_cast<size_t>(47) * 64 + 63) * 4];
    EXPECT_EQ((Color32{bottomRight[0], bottomRight[1], bottomRight[2], bottomRight[3]}),
              tex.getPixel32(63, 0));
  }
}

// There is no fixture here, so the test quiets and clears the log itself. Both checks are EXPECT,
// which lets a failing run still reach the line that turns the log back on.
TEST(PngCodec, EmptyTextureIsRefusedWithOneLine) {
  setLogQuiet(true);
  clearLoggedLines();
  EXPECT_FALSE(encodePng(Texture2D(0, 4)).has_value());
  EXPECT_EQ(loggedLines().size(), 1u);
  setLogQuiet(false);
}

}  // namespace
}  // namespace tv
