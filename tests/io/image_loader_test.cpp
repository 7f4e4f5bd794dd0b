/*
 * Feeds encoded pictures to loadImageBytes and loadImageFile and checks the textures that come
 * back. The inputs are built in the tests: PNGs through encodePng, JPEGs through the libjpeg
 * writer, a BMP through SDL, and small or damaged files byte by byte. Texture row 0 is the bottom
 * of the picture, so expectations about "top" use the highest y. The log is state shared by the
 * cases: the fixture empties it before each test, and loops that count lines empty it again for
 * each case.
 */
#include "platform/io/image_loader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "io_fixture.h"
#include "jpeg_writer.h"
#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace tv {
namespace {

// A failed encode is recorded as a test failure and yields an empty vector, so the caller still
// has bytes to pass on instead of reading an empty optional.
std::vector<uint8_t> pngOf(const Texture2D& tex) {
  auto bytes = encodePng(tex);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<uint8_t>{});
}

// Red and green carry the coordinates modulo 256, so column 300 gets red 44. That is enough here,
// as its callers look at sizes, names and refusals, not at these pixels.
std::vector<uint8_t> pngOfPattern(int w, int h) {
  Texture2D tex(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tex.setPixel32(x, y, {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
  return pngOf(tex);
}

// Patches big-endian 32-bit numbers into a file image.
void putBe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  // The highest byte goes first: 10000 is 0x2710 and becomes 00 00 27 10. The caller must leave
  // four bytes from `at` on, since nothing is bounds-checked.
  for (int i = 0; i < 4; ++i)
    b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

class ImageLoaderTest : public TempDirTest {
 protected:
  // A JPEG of a w x h picture whose left half is red and right half blue (top-down),
  // optionally with an EXIF orientation tag.
  std::vector<uint8_t> jpegHalves(int w, int h, int orientation) {
    std::vector<uint8_t> bytes =
        testing::writeJpeg(w, h, testing::JpegInk::rgb, [&](int x, int, uint8_t* p) {
          // Integer division gives the middle column of an odd width to the blue half; at width
          // 32, columns 0 to 15 are red.
          const bool left = x < w / 2;
          p[0] = left ? 255 : 0;
          p[1] = 0;
          p[2] = left ? 0 : 255;
        });
    // Zero is not an EXIF orientation; here it asks for a file without the tag.
    if (orientation == 0) return bytes;
    // The length 34 counts itself but not the two marker bytes: 2 + 6 for the id + 8 for the TIFF
    // header + 2 for the entry count + 12 for the entry + 4 for the next-IFD offset. It must
    // change if the segment grows. It is big-endian as JPEG demands, while "II" makes the TIFF
    // part little-endian.
    const std::vector<uint8_t> app1 = {
        0xff, 0xe1, 0x00, 34, 'E', 'x', 'i', 'f', 0,
        0,                                       // marker, length, id
        'I',  'I',  42,   0,  8,   0,   0,   0,  // TIFF header
        1,    0,                                 // one entry
        0x12, 0x01, 3,    0,  1,   0,   0,   0,   static_cast<uint8_t>(orientation),
        0,    0,    0,         // Orientation
        0,    0,    0,    0};  // no next IFD
    // The first two bytes are the start-of-image marker, which has to stay in front, so the
    // segment goes directly behind it.
    bytes.insert(bytes.begin() + 2, app1.begin(), app1.end());
    return bytes;
  }
};

TEST_F(ImageLoaderTest, PngKeepsRowOrderAndPixels) {
  Texture2D tex(5, 3);
  // The factors keep each channel within a byte (at most 160, alpha at least 55) and differ per
  // axis, so a flipped, mirrored or channel-swapped result can't match.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      tex.setPixel32(x, y,
                     {static_cast<uint8_t>(40 * x), static_cast<uint8_t>(80 * y), 9,
                      static_cast<uint8_t>(255 - 50 * x)});
  // A bound of 0 means no size limit.
  const TexturePtr loaded = loadImageBytes(pngOf(tex), 0, "pattern");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "pattern");
  EXPECT_EQ(loaded->format(), TextureFormat::RGBA32);
  ASSERT_EQ(loaded->width(), 5);
  ASSERT_EQ(loaded->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(loaded->getPixel32(x, y), tex.getPixel32(x, y)) << x << "," << y;
}

TEST_F(ImageLoaderTest, FileIsNamedAfterItsStem) {
  ASSERT_TRUE(writeFileAtomic(dir() / "17.png", pngOfPattern(4, 4)));
  const TexturePtr t = loadImageFile(dir() / "17.png");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name(), "17");
  // A successful load must be silent, as refusals are recognised by their log line.
  EXPECT_TRUE(loggedLines().empty());
}

TEST_F(ImageLoaderTest, BoundedLoadAveragesBlocks) {
  // 1024 x 512 where every 2 x 2 block holds four different values.
  Texture2D tex(1024, 512);
  // The extra terms average to whole numbers over a block: red 0 and 40 give 20, green 0 and 20
  // give 10, blue 0, 100, 50 and 150 give 75. No rounding is involved, so the comparison can be
  // exact.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 1024; ++x)
      tex.setPixel32(x, y,
                     {static_cast<uint8_t>((x / 2) % 200 + (x % 2) * 40),
                      static_cast<uint8_t>((y / 2) % 200 + (y % 2) * 20),
                      static_cast<uint8_t>((x % 2) * 100 + (y % 2) * 50), 255});
  const TexturePtr t = loadImageBytes(pngOf(tex), 512);
  ASSERT_NE(t, nullptr);
  ASSERT_EQ(t->width(), 512);
  ASSERT_EQ(t->height(), 256);
  // For (300, 77) the expected colour is 300 % 200 + 20 = 120 red and 77 + 10 = 87 green. The
  // corners (0, 0) and (511, 255) would show a shift at either end.
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {511, 255}, {300, 77}, {17, 200}}) {
    const Color32 want{static_cast<uint8_t>(x % 200 + 20), static_cast<uint8_t>(y % 200 + 10), 75,
                       255};
    EXPECT_EQ(t->getPixel32(x, y), want) << x << "," << y;
  }
}

TEST_F(ImageLoaderTest, BoundIsNeverAnUpscaleAndKeepsAspect) {
  struct Case {
    int w, h, bound, wantW, wantH;
  };
  // The bound limits the longer side, whichever it is. 300 x 200 at 100 gives a height of 66.7,
  // rounded to 67; 1000 x 3 at 100 would give 0.3 and is held at 1, so no side vanishes. Pictures
  // already within the bound keep their size.
  for (const Case c :
       {Case{100, 50, 512, 100, 50}, Case{300, 200, 0, 300, 200}, Case{300, 200, 100, 100, 67},
        Case{200, 300, 100, 67, 100}, Case{1000, 3, 100, 100, 1}, Case{64, 64, 64, 64, 64}}) {
    const TexturePtr t = loadImageBytes(pngOfPattern(c.w, c.h), c.bound);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), c.wantW) << c.w << "x" << c.h << "@" << c.bound;
    EXPECT_EQ(t->height(), c.wantH) << c.w << "x" << c.h << "@" << c.bound;
  }
}

TEST_F(ImageLoaderTest, ShrinkingLendsNoColourFromTransparentPixels) {
  Texture2D tex(2, 1);
  tex.setPixel32(0, 0, {255, 0, 0, 0});    // invisible red
  tex.setPixel32(1, 0, {0, 0, 255, 255});  // blue
  const TexturePtr t = loadImageBytes(pngOf(tex), 1);
  ASSERT_NE(t, nullptr);
  // Colours are weighted by alpha, so red with weight 0 adds nothing and blue stays 255; a plain
  // average would give a half-bright purple. Alpha itself is averaged: (0 + 255) / 2 = 127.5,
  // rounded up to 128.
  EXPECT_EQ(t->getPixel32(0, 0), (Color32{0, 0, 255, 128}));
}

TEST_F(ImageLoaderTest, JpegAndBmpDecode) {
  const TexturePtr jpg = loadImageBytes(jpegHalves(32, 16, 0), 0);
  ASSERT_NE(jpg, nullptr);
  EXPECT_EQ(jpg->width(), 32);
  EXPECT_EQ(jpg->height(), 16);
  // JPEG is lossy, so the colours are tested by threshold, at columns well away from the red-blue
  // border at 16.
  EXPECT_GT(jpg->getPixel32(2, 2).r, 200);
  EXPECT_GT(jpg->getPixel32(29, 2).b, 200);

  // RGB24 stores red, green and blue in that byte order in memory, which is what the writes
  // through `top` rely on.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
  auto* top = static_cast<uint8_t*>(s->pixels);
  top[0] = 10, top[1] = 20, top[2] = 30;  // top-left
  const auto file = dir() / "b.bmp";
  ASSERT_EQ(SDL_SaveBMP(s, file.c_str()), 0);
  SDL_FreeSurface(s);
  const TexturePtr bmp = loadImageFile(file);
  ASSERT_NE(bmp, nullptr);
  // The first stored surface row is the top, which is y = 1 in a texture two rows high. The 24-bit
  // source has no alpha, so 255 is expected.
  EXPECT_EQ(bmp->getPixel32(0, 1), (Color32{10, 20, 30, 255}));
  EXPECT_EQ(bmp->getPixel32(0, 0), (Color32{0, 0, 0, 255}));
}

TEST_F(ImageLoaderTest, GifTransparencyBecomesAlpha) {
  const std::vector<uint8_t> gif = {'G', 'I', 'F',  '8',  '9',  'a',  1,    0, 1,    0,    0x80,
                                    0,   0,   0xff, 0xff, 0xff, 0,    0,    0, 0x21, 0xf9, 4,
                                    1,   0,   0,    0,    0,    0x2c, 0,    0, 0,    0,    1,
                                    0,   1,   0,    0,    2,    2,    0x44, 1, 0,    0x3b};
  const TexturePtr t = loadImageBytes(gif, 0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width(), 1);
  // Colour is left unchecked, since it can't be seen under alpha 0.
  EXPECT_EQ(t->getPixel32(0, 0).a, 0);
}

TEST_F(ImageLoaderTest, ExifOrientationTurnsThePictureUpright) {
  struct Case {
    int orientation;
    int w, h;
    bool redOnTop;  // else red on the left
  };
  // Stored: red left, blue right, 32 x 16.
  for (const Case c : {Case{1, 32, 16, false}, Case{6, 16, 32, true}, Case{8, 16, 32, false},
                       Case{3, 32, 16, false}}) {
    const TexturePtr t = loadImageBytes(jpegHalves(32, 16, c.orientation), 0);
    ASSERT_NE(t, nullptr) << c.orientation;
    ASSERT_EQ(t->width(), c.w) << c.orientation;
    ASSERT_EQ(t->height(), c.h) << c.orientation;
    // Texture rows run bottom to top.
    const Color32 topLeft = t->getPixel32(1, t->height() - 2);
    const Color32 bottomRight = t->getPixel32(t->width() - 2, 1);
    // Two opposite corners settle which way the picture was turned; the wide thresholds allow for
    // JPEG loss.
    const bool topLeftRed = topLeft.r > 200 && topLeft.b < 60;
    const bool bottomRightBlue = bottomRight.b > 200 && bottomRight.r < 60;
    switch (c.orientation) {
      case 1:
      case 6:
        EXPECT_TRUE(topLeftRed && bottomRightBlue) << c.orientation;
        break;
      // After 8 and 3 the red half has left the top-left corner and the blue half the bottom-right
      // one.
      default:
        EXPECT_TRUE(!topLeftRed && !bottomRightBlue) << c.orientation;
        break;
    }
  }
}

TEST_F(ImageLoaderTest, RefusalsGiveNullAndOneLine) {
  const std::vector<uint8_t> png = pngOfPattern(64, 64);
  std::vector<uint8_t> huge = png;  // IHDR says 10000 x 10000
  // Width sits at byte 16, after the 8-byte signature and the chunk's 4-byte length and 4-byte
  // type; height follows at 20.
  putBe32(huge, 16, 10000);
  putBe32(huge, 20, 10000);
  std::vector<uint8_t> badCrc = png;  // damaged image data
  // XOR with a non-zero value is sure to change the byte, whatever it held.
  badCrc[png.size() / 2] ^= 0x5a;
  const std::vector<uint8_t> jpeg = jpegHalves(32, 16, 0);
  const std::string text = "just some words, not a picture";
  const std::vector<uint8_t> bmpHeaderOnly = {'B', 'M', 0,  0, 0,  0, 0, 0, 0, 0, 54, 0,
                                              0,   0,   40, 0, 0,  0, 0, 1, 0, 0, 0,  1,
                                              0,   0,   1,  0, 24, 0, 0, 0, 0, 0};
  // `what` is both the name handed to the loader and the label of a failed check.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"text", std::vector<uint8_t>(text.begin(), text.end())},
      {"truncated png",
       std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
      {"png signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
      {"png declaring 10000x10000", huge},
      {"corrupt png data", badCrc},
      {"truncated jpeg", std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 40)},
      {"jpeg markers only", {0xff, 0xd8, 0xff, 0xd9}},
      {"bmp without pixels", bmpHeaderOnly},
      {"gif header only", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
      {"webp without chunk", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'}},
  };
  for (const Case& c : cases) {
    // Without this the line from the previous case would be counted too.
    clearLoggedLines();
    EXPECT_EQ(loadImageBytes(c.bytes, 0, c.what), nullptr) << c.what;
    EXPECT_EQ(loggedLines().size(), 1u) << c.what;
  }
}

TEST_F(ImageLoaderTest, FileRefusalsGiveNullAndOneLine) {
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // load. The .png ending must not be enough to get a texture.
  std::ofstream(dir() / "notes.png") << "not really a png";
  std::filesystem::create_directory(dir() / "folder.png");
  for (const auto& p : {dir() / "missing.png", dir() / "notes.png", dir() / "folder.png"}) {
    clearLoggedLines();
    EXPECT_EQ(loadImageFile(p), nullptr) << p;
    EXPECT_EQ(loggedLines().size(), 1u) << p;
  }
}

}  // namespace
}  // namespace tv
