// Glyphs drawn smaller than they were rastered keep their ink: a one-texel stroke shrunk to a
// little over half its size leaves as much coverage on the screen, wherever it falls between
// the pixels, as its area says (a plain bilinear shrink samples about every second texel row
// and so drops or doubles such strokes by where they fall).
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/glyph_page.h"
#include "platform/render/pixman_backend.h"

using namespace tv;

namespace {

constexpr int kGlyphScreen = 64;

// The ink (white on black, in pixels' worth of full coverage) of the page's texels
// [0, w) x [0, h) drawn at (x, y) shrunk by scale.
double inkOf(const GlyphPagePtr& page, int w, int h, float x, float y, float scale) {
  PixmanBackend backend(kGlyphScreen, kGlyphScreen);
  DrawList list;
  list.addClear({0, 0, kGlyphScreen, kGlyphScreen}, {0, 0, 0, 255}, 1);
  const float x1 = x + static_cast<float>(w) * scale, y1 = y + static_cast<float>(h) * scale;
  const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
  // Lower left, upper left, upper right, lower right; rows top down.
  const std::array<DrawVertex, 4> quad{
      {{{x, y1}, {0, fh}}, {{x, y}, {0, 0}}, {{x1, y}, {fw, 0}}, {{x1, y1}, {fw, fh}}}};
  list.addGlyphs({0, 0, kGlyphScreen, kGlyphScreen}, {255, 255, 255, 255}, page, quad.data(), 4, 2);
  backend.draw(list, 0, list.size());
  std::vector<uint32_t> px(kGlyphScreen * kGlyphScreen);
  EXPECT_TRUE(backend.readPixels({0, 0, kGlyphScreen, kGlyphScreen}, px.data()));
  double ink = 0;
  for (uint32_t p : px) ink += static_cast<double>((p >> 8) & 0xff) / 255.0;
  return ink;
}

TEST(GlyphShrink, AOneTexelStrokeShrunkKeepsItsInkWhereverItFalls) {
  constexpr int kLength = 40;
  constexpr float kScale = 0.56f;
  // A stroke along the rows and one down the columns, each alone on its page.
  auto across = std::make_shared<GlyphPage>(64, "across");
  across->growTo(12);
  for (int x = 2; x < 2 + kLength; ++x) across->row(6)[x] = 255;
  auto down = std::make_shared<GlyphPage>(64, "down");
  down->growTo(kLength + 4);
  for (int y = 2; y < 2 + kLength; ++y) down->row(y)[6] = 255;
  // Its area at the drawn size.
  const double expected = kLength * kScale * kScale;
  for (int step = 0; step < 10; ++step) {
    const float offset = 10.0f + static_cast<float>(step) * 0.1f;
    SCOPED_TRACE(offset);
    EXPECT_NEAR(inkOf(across, 48, 12, 3.0f, offset, kScale), expected, expected * 0.1);
    EXPECT_NEAR(inkOf(down, 12, kLength + 4, offset, 3.0f, kScale), expected, expected * 0.1);
  }
}

}  // namespace
