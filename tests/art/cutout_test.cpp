#include "tools/art/build/cutout.h"

#include <gtest/gtest.h>

#include "art_fixture.h"
#include "tools/art/paint/texture_conversion.h"

namespace tarvik::art {
namespace {

using tv::Color;

Drawing ellipseAt(float cx, float cy, float rx, float ry) {
  return [=](Painter& p) {
    p.fill(Path().addEllipse({cx, cy}, rx, ry), Color{0.3f, 0.6f, 0.2f, 1});
  };
}

// The short side follows the aspect to a pixel: a tight crop keeps the partly covered
// pixels at both ends.
TEST(Cutout, LongestSideIsExactAndTheOtherKeepsTheAspect) {
  struct Case {
    float rx, ry;
    int w, h;
  };
  for (const Case& c :
       {Case{400, 200, 512, 256}, Case{100, 300, 171, 512}, Case{250, 250, 512, 512}}) {
    const Image img = renderCutout(ellipseAt(0, 0, c.rx, c.ry));
    EXPECT_NEAR(img.width(), c.w, 1) << c.rx << "x" << c.ry;
    EXPECT_NEAR(img.height(), c.h, 1) << c.rx << "x" << c.ry;
    EXPECT_EQ(std::max(img.width(), img.height()), 512);
  }
}

TEST(Cutout, CropIsTightAndTheBackgroundClear) {
  const tv::Texture2D t = toTexture(renderCutout(ellipseAt(120, -80, 300, 180)));
  const PixelRect b = opaqueBounds(t);
  // Touches every edge within one pixel.
  EXPECT_LE(b.x0, 1);
  EXPECT_LE(b.y0, 1);
  EXPECT_GE(b.x1, t.width() - 1);
  EXPECT_GE(b.y1, t.height() - 1);
  // An ellipse leaves its corners clear.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{t.width() - 1, 0}, std::pair{0, t.height() - 1},
                      std::pair{t.width() - 1, t.height() - 1}})
    EXPECT_EQ(t.getPixel32(x, y).a, 0);
  EXPECT_EQ(t.getPixel32(t.width() / 2, t.height() / 2).a, 255);
}

TEST(Cutout, FindsSmallAndFarDrawings) {
  // Smaller than a pixel of the first, coarse look; and far from the origin.
  for (const Drawing& d : {ellipseAt(0, 0, 3, 2), ellipseAt(3500, -3600, 200, 100)}) {
    const Image img = renderCutout(d);
    ASSERT_FALSE(img.empty());
    EXPECT_EQ(std::max(img.width(), img.height()), 512);
    const PixelRect b = opaqueBounds(toTexture(img));
    EXPECT_LE(b.x0, 1);
    EXPECT_GE(b.x1, img.width() - 1);
  }
}

TEST(Cutout, NothingDrawnGivesNothing) {
  EXPECT_TRUE(renderCutout([](Painter&) {}).empty());
  EXPECT_TRUE(renderCutout([](Painter& p) {
                p.fill(Path().addRect(0, 0, 10, 10), Color{1, 1, 1, 0});
              }).empty());
  EXPECT_TRUE(renderCutout(ellipseAt(0, 0, 10, 10), 0).empty());
}

TEST(Cutout, OtherSizesAreHonoured) {
  const Image img = renderCutout(ellipseAt(0, 0, 300, 100), 256);
  EXPECT_EQ(img.width(), 256);
  EXPECT_NEAR(img.height(), 85, 1);
}

}  // namespace
}  // namespace tarvik::art
