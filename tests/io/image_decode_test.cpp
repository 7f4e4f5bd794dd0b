// The decoders behind loadImage: every kind of pixel each format stores comes out as the
// same RGBA, large photos load scaled down instead of being refused, and files built to make
// a decoder take more than it checked are refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/encode.h>

#include <cmath>
#include <fstream>
#include <random>

#include "io_fixture.h"
#include "jpeg_writer.h"
#include "platform/io/file_io.h"
#include "platform/io/image_loader.h"
#include "platform/io/image_sniff.h"
#include "png_writer.h"

namespace tv {
namespace {

using testing::JpegInk;
using testing::PngForm;
using testing::writeJpeg;
using testing::writePngRows;

class ImageDecodeTest : public TempDirTest {};

// Texture pixel at (x, y) counted from the top left.
Color32 fromTop(const Texture2D& t, int x, int y) {
  // The texture counts its rows from the bottom, so row 0 from the top is row height - 1.
  return t.getPixel32(x, t.height() - 1 - y);
}

// Every channel, alpha included, must lie within the tolerance by itself; differences are not
// added up.
bool near(Color32 a, Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
}

::testing::AssertionResult looksLike(Color32 got, Color32 want, int tolerance) {
  // Returning an AssertionResult and not a bool lets a failed EXPECT_TRUE print both colours.
  if (near(got, want, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got " << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
         << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b) << ","
         << int(want.a);
}

TEST_F(ImageDecodeTest, InkJpegsShowTheirColours) {
  // Left to right: white to black; below it a band of red (no cyan, full magenta and
  // yellow). Adobe's CMYK stores 255 for no ink, and YCCK decodes to the same CMYK.
  const int w = 64, h = 32;
  // The values are stored inverted, so 255 is no ink. In the upper half only black varies: x = 0
  // gives 255, which is white, and x = 63 gives 0, which is full black. In the lower half the
  // zeros for magenta and yellow make red.
  auto ink = [&](int x, int y, uint8_t* p) {
    if (y < h / 2) {
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(255 - x * 255 / (w - 1));
    } else {
      p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
    }
  };
  for (const JpegInk kind : {JpegInk::cmyk, JpegInk::ycck}) {
    SCOPED_TRACE(kind == JpegInk::cmyk ? "CMYK" : "YCCK");
    const TexturePtr t = loadImageBytes(writeJpeg(w, h, kind, ink), 0, "ink");
    ASSERT_NE(t, nullptr);
    // The samples lie a little inside the picture and away from the border between the halves at
    // row 16, where JPEG blurs neighbouring colours. At x = 1 the stored black is 251, close
    // enough to white for a tolerance of 8.
    EXPECT_TRUE(looksLike(fromTop(*t, 1, 4), {255, 255, 255, 255}, 8));
    EXPECT_TRUE(looksLike(fromTop(*t, w / 2, 4), {128, 128, 128, 255}, 10));
    EXPECT_TRUE(looksLike(fromTop(*t, w - 2, 4), {0, 0, 0, 255}, 8));
    EXPECT_TRUE(looksLike(fromTop(*t, w / 2, h - 4), {255, 0, 0, 255}, 12));
  }
}

TEST_F(ImageDecodeTest, PhotosLargerThanFiftyMegapixelsLoadScaledDown) {
  // 8000 x 8000 in four quadrants: red, green / blue, white.
  const int side = 8000;
  // Both writers and the expected colours use this one function, so the picture and what is asked
  // of it cannot drift apart.
  auto quadrant = [&](int x, int y) -> Color32 {
    const bool right = x >= side / 2, low = y >= side / 2;
    if (!low) return right ? Color32{20, 200, 30, 255} : Color32{220, 20, 30, 255};
    return right ? Color32{250, 250, 250, 255} : Color32{20, 30, 210, 255};
  };
  // Shared by the JPEG and the PNG. The load must report the size stored in the file, 8000 x 8000,
  // although the texture itself is only 512 x 512.
  auto check = [&](const ImageLoad& load) {
    ASSERT_NE(load.texture, nullptr) << load.error;
    EXPECT_EQ(load.sourceWidth, side);
    EXPECT_EQ(load.sourceHeight, side);
    const Texture2D& t = *load.texture;
    ASSERT_EQ(t.width(), 512);
    ASSERT_EQ(t.height(), 512);
    EXPECT_TRUE(looksLike(fromTop(t, 10, 10), quadrant(0, 0), 12));
    EXPECT_TRUE(looksLike(fromTop(t, 500, 10), quadrant(side - 1, 0), 12));
    EXPECT_TRUE(looksLike(fromTop(t, 10, 500), quadrant(0, side - 1), 12));
    EXPECT_TRUE(looksLike(fromTop(t, 500, 500), quadrant(side - 1, side - 1), 12));
    // The seam is the mean of both sides: area averaging, not picking.
    const Color32 seam = fromTop(t, 256, 10), left = fromTop(t, 255, 10);
    // One texture pixel covers 8000 / 512 = 15.625 source pixels, so column 255 spans about 3984
    // to 4000 and still belongs wholly to the left half.
    EXPECT_TRUE(looksLike(left, quadrant(0, 0), 12));
    EXPECT_NEAR(seam.r, (quadrant(0, 0).r + quadrant(side - 1, 0).r) / 2, 120);
  };
  {
    SCOPED_TRACE("JPEG");
    const auto jpeg = writeJpeg(
        side, side, JpegInk::rgb,
        [&](int x, int y, uint8_t* p) {
          const Color32 c = quadrant(x, y);
          // The JPEG has three channels, so alpha is not written here as it is for the PNG below.
          p[0] = c.r, p[1] = c.g, p[2] = c.b;
        },
        60);
    check(decodeImageBytes(jpeg, 512, "big.jpg"));
  }
  {
    SCOPED_TRACE("PNG");
    const auto png = writePngRows(side, side, PngForm{}, [&](int x, int y, uint8_t* p) {
      const Color32 c = quadrant(x, y);
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    });
    check(decodeImageBytes(png, 512, "big.png"));
  }
}

TEST_F(ImageDecodeTest, ScaledJpegMatchesTheFullDecodeShrunk) {
  // A smooth picture: decoding at a reduced scale then shrinking must land where shrinking
  // the full decode does.
  const int w = 1600, h = 1200;
  const auto jpeg = writeJpeg(w, h, JpegInk::rgb, [&](int x, int y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x * 255 / w);
    p[1] = static_cast<uint8_t>(y * 255 / h);
    p[2] = static_cast<uint8_t>(128 + 100 * std::sin(x / 200.0));
  });
  // A bound of 0 means full size. The second load limits the longer side to 200, which divides
  // 1600 x 1200 by 8 and gives 200 x 150.
  const TexturePtr full = loadImageBytes(jpeg, 0);
  const TexturePtr small = loadImageBytes(jpeg, 200);
  ASSERT_NE(full, nullptr);
  ASSERT_NE(small, nullptr);
  ASSERT_EQ(small->width(), 200);
  ASSERT_EQ(small->height(), 150);
  // Two opposite corners, the middle and an uneven spot. The last corner reads source columns 1592
  // to 1599 and rows 1192 to 1199, the very end of the picture.
  for (const auto& [x, y] : {std::pair{0, 0}, {100, 75}, {199, 149}, {37, 120}}) {
    // The mean of the 8 x 8 block of the full decode under this pixel.
    int r = 0, g = 0, b = 0;
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 8; ++i) {
        // Pixel (37, 120) of the small picture, for example, stands for columns 296 to 303 and
        // rows 960 to 967 of the full one.
        const Color32 c = fromTop(*full, x * 8 + i, y * 8 + j);
        r += c.r, g += c.g, b += c.b;
      }
    // The division by 64 drops the fraction, at most one level per channel, which the tolerance of
    // 3 leaves room for.
    const Color32 mean{static_cast<uint8_t>(r / 64), static_cast<uint8_t>(g / 64),
                       static_cast<uint8_t>(b / 64), 255};
    EXPECT_TRUE(looksLike(fromTop(*small, x, y), mean, 3)) << x << "," << y;
  }
}

TEST_F(ImageDecodeTest, EveryPngPixelKindComesOutAsRgba) {
  const std::vector<png_color> palette = {{200, 10, 20}, {10, 20, 200}};
  // One way of storing pixels: pixel writes the raw samples in the form's own layout, and left and
  // right are the RGBA values expected after decoding.
  struct Case {
    const char* what;
    PngForm form;
    std::function<void(int, int, uint8_t*)> pixel;
    Color32 left, right;  // of a 4 x 2 picture, x 0 and x 3
  };
  const std::vector<Case> cases = {
      {"gray 8",
       {PNG_COLOR_TYPE_GRAY, 8},
       [](int x, int, uint8_t* p) { p[0] = static_cast<uint8_t>(x * 80); },
       {0, 0, 0, 255},
       {240, 240, 240, 255}},
      {"gray 1",
       {PNG_COLOR_TYPE_GRAY, 1},
       [](int x, int, uint8_t* p) { p[0] = x >= 2 ? 1 : 0; },
       {0, 0, 0, 255},
       {255, 255, 255, 255}},
      {"gray alpha",
       {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
       [](int x, int, uint8_t* p) { p[0] = 100, p[1] = static_cast<uint8_t>(x * 85); },
       {100, 100, 100, 0},
       {100, 100, 100, 255}},
      {"rgb 16",
       {PNG_COLOR_TYPE_RGB, 16},
       [](int x, int, uint8_t* p) {
         // 16-bit samples are stored high byte first. At x = 3 the value is 60000, whose high byte
         // is 234; the low byte is written as 0, so 234 is what must come out in 8 bits.
         const uint16_t v = static_cast<uint16_t>(x * 20000);
         for (int c = 0; c < 3; ++c) p[2 * c] = static_cast<uint8_t>(v >> 8), p[2 * c + 1] = 0;
       },
       {0, 0, 0, 255},
       {234, 234, 234, 255}},
      {"palette with alpha",
       {PNG_COLOR_TYPE_PALETTE, 8, false, palette, {255, 0}},
       [](int x, int, uint8_t* p) { p[0] = x >= 2 ? 1 : 0; },
       {200, 10, 20, 255},
       {10, 20, 200, 0}},
      {"interlaced rgba",
       {PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
       [](int x, int, uint8_t* p) {
         // Red is 50 per column, so 150 at x = 3, while the constant green and blue show up any
         // mix-up of channels.
         p[0] = static_cast<uint8_t>(x * 50), p[1] = 7, p[2] = 9, p[3] = 255;
       },
       {0, 7, 9, 255},
       {150, 7, 9, 255}},
  };
  for (const Case& c : cases) {
    const TexturePtr t = loadImageBytes(writePngRows(4, 2, c.form, c.pixel), 0, c.what);
    ASSERT_NE(t, nullptr) << c.what;
    ASSERT_EQ(t->width(), 4) << c.what;
    // The two samples are in opposite corners, so rows are covered as well as columns. The
    // tolerance of 1 allows for rounding when samples are brought to 8 bits.
    EXPECT_TRUE(looksLike(fromTop(*t, 0, 0), c.left, 1)) << c.what;
    EXPECT_TRUE(looksLike(fromTop(*t, 3, 1), c.right, 1)) << c.what;
  }
}

TEST_F(ImageDecodeTest, InterlacedPngShrinksLikeAPlainOne) {
  // Red carries the column and green the row, so a pixel put in the wrong place changes the
  // result.
  auto pixel = [](int x, int y, uint8_t* p) {
    p[0] = static_cast<uint8_t>(x), p[1] = static_cast<uint8_t>(y), p[2] = 50, p[3] = 255;
  };
  PngForm interlaced;
  interlaced.interlaced = true;
  const TexturePtr a = loadImageBytes(writePngRows(200, 100, PngForm{}, pixel), 50);
  const TexturePtr b = loadImageBytes(writePngRows(200, 100, interlaced, pixel), 50);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Interlacing spreads each part of the picture over several passes, yet it holds the same
  // pixels, so the shrunk results must be equal without any tolerance.
  EXPECT_EQ(a->getPixels32(), b->getPixels32());
}

TEST_F(ImageDecodeTest, WebpStillsDecodeAndScale) {
  const int w = 300, h = 200;
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The left half is reddish and the right half bluish; the upper half is opaque and the lower
      // half fully transparent. Each quarter thus differs from its neighbours in colour or alpha.
      uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = x < w / 2 ? 230 : 20, p[1] = 40, p[2] = x < w / 2 ? 20 : 230;
      p[3] = y < h / 2 ? 255 : 0;
    }
  for (const bool lossless : {false, true}) {
    SCOPED_TRACE(lossless ? "lossless" : "lossy");
    uint8_t* out = nullptr;
    // The encoder allocates out and returns its size, or 0 on failure. The bytes are copied into
    // file so that the buffer can be given back with WebPFree before any assertion can leave the
    // test.
    const size_t size = lossless ? WebPEncodeLosslessRGBA(rgba.data(), w, h, w * 4, &out)
                                 : WebPEncodeRGBA(rgba.data(), w, h, w * 4, 90, &out);
    ASSERT_GT(size, 0u);
    const std::vector<uint8_t> file(out, out + size);
    WebPFree(out);
    const TexturePtr full = loadImageBytes(file, 0);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->width(), w);
    // The tolerance is for the lossy round, since both rounds share these checks.
    EXPECT_TRUE(looksLike(fromTop(*full, 10, 10), {230, 40, 20, 255}, 20));
    // Alpha is compared exactly even for the lossy file, because WebP's simple encoder keeps the
    // alpha plane lossless.
    EXPECT_EQ(fromTop(*full, 10, h - 10).a, 0);
    const TexturePtr small = loadImageBytes(file, 60);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->width(), 60);
    EXPECT_EQ(small->height(), 40);
    // The bound of 60 shrinks by 5, so (50, 5) stands for about (250, 25) in the source, in the
    // opaque right half.
    EXPECT_TRUE(looksLike(fromTop(*small, 50, 5), {20, 40, 230, 255}, 24));
  }
}

// A GIF of one or two frames, each of the given size; a code size above 8 makes a frame
// that cannot be decoded.
std::vector<uint8_t> gifOf(std::vector<std::tuple<int, int, uint8_t>> frames) {
  std::vector<uint8_t> b = {
      'G',  'I', 'F', '8', '9', 'a', 1,   0,   1,  0,
      0x80, 0,   0,   0,   0,   0,   255, 255, 255};  // 1 x 1 screen, two colours
  for (const auto& [w, h, codeSize] : frames) {
    // Sizes are written low byte first: 20000 is 0x4E20 and becomes 0x20, 0x4E. Every frame gets
    // the same few bytes of data whatever size it claims, so a frame can announce 400 million
    // pixels in a tiny file.
    b.insert(b.end(), {0x2c, 0, 0, 0, 0, static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8),
                       static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), 0, codeSize});
    b.insert(b.end(), {2, 0x44, 0x01, 0});  // clear, a pixel of colour 1, end
  }
  b.push_back(0x3b);
  return b;
}

TEST_F(ImageDecodeTest, OnlyTheFirstGifFrameIsDecodedAndOnlyIfItIsSound) {
  // Second frames are never looked at, however large: an unusable first frame fails the
  // file rather than letting the decoder move on to a frame the checks never sized.
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    bool loads;
  };
  // The first case fails although a second frame follows, and the second loads although that same
  // frame is huge; together they show that only the first frame decides. The third puts the huge
  // size where it does count.
  const std::vector<Case> cases = {
      {"broken first frame, huge second", gifOf({{1, 1, 13}, {20000, 20000, 2}}), false},
      {"sound first frame, huge second", gifOf({{1, 1, 2}, {20000, 20000, 2}}), true},
      {"huge first frame with one pixel of data", gifOf({{20000, 20000, 2}}), false},
  };
  for (const Case& c : cases) {
    clearLoggedLines();
    const ImageLoad load = decodeImageBytes(c.file, 512, c.what);
    EXPECT_EQ(load.texture != nullptr, c.loads) << c.what << ": " << load.error;
    if (load.texture) {
      // A width of 1 shows that the texture came from the first frame and not from the 20000 wide
      // one.
      EXPECT_EQ(load.texture->width(), 1) << c.what;
    }
    // A refused file is logged exactly once and a loaded one not at all; the log is cleared per
    // case to count this.
    EXPECT_EQ(loggedLines().size(), c.loads ? 0u : 1u) << c.what;
  }
}

TEST_F(ImageDecodeTest, ProblemsAreToldApart) {
  std::vector<uint8_t> png =
      writePngRows(8, 8, PngForm{}, [](int, int, uint8_t* p) { p[0] = p[1] = p[2] = p[3] = 200; });
  std::vector<uint8_t> huge = png;  // IHDR says 40000 x 40000: 1.6 gigapixels
  // IHDR's width starts at byte 16, after the 8-byte signature and the chunk's length and type,
  // and its height at byte 20. Both are stored high byte first, so 0, 0, 0x9c, 0x40 reads as
  // 40000. The chunk's checksum is left unchanged, so the expected answer has to come from the
  // sizes without it.
  for (const size_t at : {16u, 20u})
    huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = 0x9c, huge[at + 3] = 0x40;
  const std::string words = "not a picture";
  EXPECT_EQ(decodeImageBytes(std::vector<uint8_t>(words.begin(), words.end())).problem,
            ImageProblem::notAnImage);
  // The closing IEND chunk takes 12 bytes, so cutting 20 also reaches into the chunk before it.
  EXPECT_EQ(decodeImageBytes(std::span(png).first(png.size() - 20)).problem, ImageProblem::damaged);
  const ImageLoad big = decodeImageBytes(huge);
  EXPECT_EQ(big.problem, ImageProblem::tooLarge);
  // The stored size is reported even when the picture is refused for it.
  EXPECT_EQ(big.sourceWidth, 40000);
  EXPECT_EQ(decodeImageFile(dir() / "missing.png").problem, ImageProblem::unreadable);
  // Four decodes failed above, each with one line.
  EXPECT_EQ(loggedLines().size(), 4u);
}

// Noisy pictures, so that their files run to many windows.
std::vector<std::pair<std::string, std::vector<uint8_t>>> largeFiles() {
  // The fixed seed makes the same pictures on every run. All four draw from this one generator in
  // turn, so changing their order or sizes changes the noise in the later ones.
  std::mt19937 rng(5);
  auto noisy = [&](int x, int y, uint8_t* p) {
    std::uniform_int_distribution<int> n(0, 60);
    // Sums above 255 wrap around in the cast; the pictures only need to be noisy and repeatable,
    // not smooth.
    p[0] = static_cast<uint8_t>(x + n(rng)), p[1] = static_cast<uint8_t>(y + n(rng));
    p[2] = static_cast<uint8_t>(n(rng));
  };
  auto noisyRgba = [&](int x, int y, uint8_t* p) {
    noisy(x, y, p);
    // Alpha runs from 128 to 255 across the columns, so the PNGs cannot pass with alpha lost or
    // fixed, and no pixel is fully transparent.
    p[3] = static_cast<uint8_t>(128 + x % 128);
  };
  PngForm interlaced;
  interlaced.interlaced = true;
  return {
      {"baseline.jpg", writeJpeg(1400, 1000, JpegInk::rgb, noisy, 95)},
      {"progressive.jpg", writeJpeg(1400, 1000, JpegInk::rgb, noisy, 95, true)},
      {"plain.png", writePngRows(900, 700, PngForm{}, noisyRgba)},
      {"interlaced.png", writePngRows(900, 700, interlaced, noisyRgba)},
  };
}

TEST_F(ImageDecodeTest, FilesDecodeAsTheirBytesDoThroughTheWindow) {
  for (const auto& [name, bytes] : largeFiles()) {
    // A file that fits into one window would pass without the window ever moving.
    ASSERT_GT(bytes.size(), PictureBytes::kWindow) << name;
    const auto file = dir() / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is opened for decoding.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Runs both the full-size decode and the scaled one, each of which must agree pixel for pixel
    // between file and memory.
    for (const int bound : {0, 300}) {
      const ImageLoad fromFile = decodeImageFile(file, bound);
      const ImageLoad fromMemory = decodeImageBytes(bytes, bound, name);
      ASSERT_NE(fromFile.texture, nullptr) << name << ": " << fromFile.error;
      ASSERT_NE(fromMemory.texture, nullptr) << name << ": " << fromMemory.error;
      EXPECT_EQ(fromFile.texture->getPixels32(), fromMemory.texture->getPixels32()) << name;
    }
    // The sniffer across windows of the smallest size, where markers and chunks straddle
    // their edges.
    std::string why;
    const RegularFile open = RegularFile::open(file, why);
    ASSERT_TRUE(open) << why;
    PictureBytes small(open.fd(), open.size(), PictureBytes::kMinWindow);
    // The same file is sniffed once through the smallest window and once from memory in one piece;
    // both must find the same size.
    const SniffResult windowed = sniffImage(small), whole = sniffImage(bytes);
    ASSERT_TRUE(windowed.header && whole.header) << name << ": " << windowed.error;
    EXPECT_EQ(windowed.header->width, whole.header->width) << name;
    EXPECT_EQ(windowed.header->height, whole.header->height) << name;
    // Cut short, it is refused the same way.
    const auto cut = dir() / ("cut_" + name);
    // The cut is made on a copy, leaving the whole file as it is.
    std::filesystem::copy_file(file, cut);
    std::filesystem::resize_file(cut, bytes.size() - 5000);
    const RegularFile shorter = RegularFile::open(cut, why);
    PictureBytes cutBytes(shorter.fd(), shorter.size(), PictureBytes::kMinWindow);
    // The sizes at the start of the file are still intact, so the refusal depends on noticing that
    // the end is missing.
    EXPECT_FALSE(sniffImage(cutBytes).header) << name;
    // The start still identifies the format, so the problem is damaged and not notAnImage.
    EXPECT_EQ(decodeImageFile(cut).problem, ImageProblem::damaged) << name;
  }
}

}  // namespace
}  // namespace tv
