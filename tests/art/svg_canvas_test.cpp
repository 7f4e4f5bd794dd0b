// The scalable icon: drawn by a real SVG renderer at any size, it is the picture the painter
// paints at that size; what SVG cannot say is refused rather than drawn differently.
#include "tools/art/paint/svg_canvas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "art_fixture.h"
#include "platform/io/image_loader.h"
#include "support/child_process.h"
#include "tools/art/paint/texture_conversion.h"
#include "tools/art/promo/promo.h"

namespace tarvik::art {
namespace {

class ScalableIcon : public ArtTempDir {};

TEST_F(ScalableIcon, DrawnBySvgItIsThePaintedIconAtEverySize) {
  const char* const rsvg = "/usr/bin/rsvg-convert";
  ASSERT_TRUE(std::filesystem::exists(rsvg)) << "librsvg2-bin is missing: run ./scripts/setup";
  const std::optional<std::string> svg = appIconSvg();
  ASSERT_TRUE(svg);
  const auto file = dir() / "icon.svg";
  std::ofstream(file) << *svg;
  for (const int side : {48, 256, 512}) {
    const auto png = dir() / ("icon" + std::to_string(side) + ".png");
    const std::string s = std::to_string(side);
    const auto r = tv::testing_support::runProgram(
        {rsvg, "-w", s, "-h", s, file.string(), "-o", png.string()}, {}, dir());
    ASSERT_EQ(r.status, 0) << r.err;
    const tv::TexturePtr drawn = tv::loadImageFile(png);
    ASSERT_TRUE(drawn);
    const tv::Texture2D painted = toTexture(renderAppIcon(side));
    ASSERT_EQ(drawn->width(), side);
    ASSERT_EQ(drawn->height(), side);
    // Edges anti-aliased and the shadow blurred a little differently; nothing else.
    double sum = 0;
    int far = 0;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) {
        const tv::Color32 a = drawn->getPixel32(x, y), b = painted.getPixel32(x, y);
        const int d = std::max(
            {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
        sum += d;
        far += d > 40;
      }
    // (Measured: a mean of 1.6 at 256 and 512, 4.5 at 48, where the renderers blur the
    // shadow's sub-pixel radius a little differently; under 1 % of the pixels far off.)
    EXPECT_LT(sum / (side * side), 6.0) << side;
    EXPECT_LT(far, side * side / 100) << side;
  }
}

TEST_F(ScalableIcon, WhatSvgCannotSayIsRefused) {
  const Path square = Path().addRect(0, 0, 10, 10);
  SvgCanvas perPoint(16, 16);
  perPoint.fill(square, Paint::function([](tv::Vec2) { return tv::Color{1, 0, 0, 1}; }));
  EXPECT_FALSE(perPoint.document());
  SvgCanvas erase(16, 16);
  erase.fill(square, tv::Color{1, 1, 1, 1}, 1, Blend::erase);
  EXPECT_FALSE(erase.document());
  SvgCanvas plain(16, 16);
  plain.fill(square, tv::Color{1, 1, 1, 1});
  ASSERT_TRUE(plain.document());
  EXPECT_NE(plain.document()->find("<path d=\"M0 0L0 10L10 10L10 0Z\" fill=\"#ffffff\"/>"),
            std::string::npos)
      << *plain.document();
}

}  // namespace
}  // namespace tarvik::art
