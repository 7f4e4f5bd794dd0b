/*
 * Follows a picture from Image to texture, on to a PNG file and back, and then through generate
 * for a whole list of pieces. An Image holds premultiplied float colour with its top row first, a
 * texture straight 8-bit colour with its bottom row first, so each crossing must flip the rows and
 * convert the alpha. The file tests write below the fixture's folder and count logged lines as
 * well as results.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "art_fixture.h"
#include "platform/io/file_io.h"
#include "platform/io/image_loader.h"
#include "tools/art/build/generate.h"
#include "tools/art/build/png_output.h"
#include "tools/art/paint/texture_conversion.h"

namespace tarvik::art {
namespace {

using tv::Color;

Image twoRows() {
  Image img(3, 2);
  for (int x = 0; x < 3; ++x) {
    img.at(x, 0) = {0.5f, 0, 0, 0.5f};  // top row: half-transparent red, premultiplied
    img.at(x, 1) = {0, 0, 1, 1};        // bottom row: blue
  }
  return img;
}

TEST(PngOutput, TextureRowsRunBottomToTopWithStraightAlpha) {
  const tv::Texture2D t = toTexture(twoRows());
  // Row 1 of the texture is the picture's top. Its red is 0.5 / 0.5 = 1, stored as 255, and its
  // alpha 0.5 * 255 = 127.5 rounds up to 128.
  const tv::Color32 top = t.getPixel32(1, 1), bottom = t.getPixel32(1, 0);
  EXPECT_EQ(top.r, 255);
  EXPECT_EQ(top.a, 128);
  EXPECT_EQ(bottom.b, 255);
  EXPECT_EQ(bottom.a, 255);
}

TEST(PngOutput, ClearPixelsCarryNoColour) {
  Image img(1, 1);
  // 0.0005 * 255 is about 0.13. Dividing the colour by that alpha would give 2, beyond full
  // brightness, yet the pixel must come out as plain zeros.
  img.at(0, 0) = {0.001f, 0.001f, 0.001f, 0.0005f};  // rounds to alpha 0
  EXPECT_EQ(toTexture(img).getPixel32(0, 0), (tv::Color32{0, 0, 0, 0}));
}

TEST(TextureConversion, BackToAPictureKeepsTheTopRowOnTop) {
  const Image back = fromTexture(toTexture(twoRows()));
  ASSERT_EQ(back.width(), 3);
  ASSERT_EQ(back.height(), 2);
  EXPECT_NEAR(back.at(2, 0).r, 0.5f, 0.01f);
  // Alpha returns as 128 / 255, about 0.502, not the original 0.5: the 8-bit step is not undone.
  // Red is multiplied by it again, hence its wider tolerance.
  EXPECT_NEAR(back.at(2, 0).a, 128.0f / 255, 1e-6f);
  EXPECT_EQ(back.at(2, 1).b, 1.0f);
  EXPECT_EQ(back.at(2, 1).a, 1.0f);
}

TEST(TextureConversion, APictureTooLargeForATextureGivesAnEmptyOne) {
  tv::setLogQuiet(true);
  const tv::Texture2D t = toTexture(Image(16385, 1));
  // Logging is switched back on before the checks, so a failed one cannot leave later tests
  // silent.
  tv::setLogQuiet(false);
  EXPECT_EQ(t.width(), 0);
  EXPECT_EQ(t.height(), 1);
}

class OutputFiles : public ArtTempDir {};

TEST_F(OutputFiles, WrittenFileDecodesToThePicture) {
  const auto file = dir() / "two.png";
  ASSERT_TRUE(writePng(twoRows(), file));
  const auto bytes = tv::readFile(file);
  ASSERT_TRUE(bytes);
  const tv::TexturePtr back = tv::loadImageBytes(*bytes, 0, "two");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width(), 3);
  EXPECT_EQ(back->height(), 2);
  EXPECT_EQ(back->getPixel32(0, 1).r, 255);
  EXPECT_EQ(back->getPixel32(0, 0).b, 255);
}

TEST_F(OutputFiles, FailuresAreReportedAndLeaveNothingBehind) {
  EXPECT_FALSE(writePng(Image(), dir() / "empty.png"));
  // writePng does not create a missing parent folder, whereas generate does, as A/B shows below.
  EXPECT_FALSE(writePng(twoRows(), dir() / "missing" / "folder.png"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "empty.png"));
  EXPECT_EQ(tv::loggedLines().size(), 2u);
}

TEST_F(OutputFiles, GenerateWritesEveryPieceAndCountsTheFailures) {
  // A file where a folder should be, so its piece cannot be written.
  std::ofstream(dir() / "Blocked") << "x";
  const std::vector<ArtPiece> pieces{
      {"A/one.png", twoRows, 1},
      {"A/B/two.png", twoRows, 5},
      {"Blocked/three.png", twoRows, 1},
      {"C/none.png", [] { return Image(); }, 1},
  };
  std::vector<Image> thumbs;
  const GenerateResult r = generate(pieces, dir(), 3, &thumbs, 2);
  EXPECT_EQ(r.written, 2);
  EXPECT_EQ(r.failed, 2);
  EXPECT_TRUE(std::filesystem::exists(dir() / "A" / "one.png"));
  EXPECT_TRUE(std::filesystem::exists(dir() / "A" / "B" / "two.png"));
  // A piece that renders empty must not even leave its folder behind.
  EXPECT_FALSE(std::filesystem::exists(dir() / "C"));
  // One entry for each piece, failed ones included, so an index into thumbs still matches the
  // index into pieces.
  ASSERT_EQ(thumbs.size(), 4u);
  EXPECT_EQ(thumbs[0].width(), 2);
  EXPECT_TRUE(thumbs[3].empty());
  EXPECT_EQ(tv::loggedLines().size(), 2u);
}

}  // namespace
}  // namespace tarvik::art
