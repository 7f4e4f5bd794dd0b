/*
 * Checks drawing onto an Image: fills and strokes under a transform, blending, clipping and
 * layers, then the blur and area resampling that work on whole pictures. Most tests draw simple
 * rectangles, whose pixels can be worked out by hand, and read back single pixels or the summed
 * alpha. Stored colours are premultiplied, so expected values include the alpha.
 */
#include "tools/art/paint/painter.h"

#include <gtest/gtest.h>

#include "tools/art/paint/blur.h"
#include "tools/art/paint/resample.h"

namespace tarvik::art {
namespace {

using tv::Color;

// For opaque white shapes this is their area in pixels, so it also catches paint that spilled
// outside the pixels a test looks at.
float alphaSum(const Image& img) {
  float s = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) s += img.at(x, y).a;
  return s;
}

TEST(Painter, StoresPremultipliedColour) {
  Image img(8, 8);
  Painter p(img);
  p.fill(Path().addRect(0, 0, 8, 8), Color{1, 0.5f, 0, 0.5f});
  const Color c = img.at(3, 3);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
  // Red is 1 * 0.5 and green 0.5 * 0.5 = 0.25; straight() divides by alpha again and gets green
  // back as 0.5.
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.g, 0.25f);
  EXPECT_FLOAT_EQ(img.straight(3, 3).g, 0.5f);
}

TEST(Painter, TransformPlacesShapesInPixels) {
  Image img(40, 40);
  // Scaling acts first, then the shift: the left edge lands at 10 + 2 * 1 = 12. The other order
  // would put it at 2 * (1 + 10) = 22.
  Painter p(img, Affine::translation(10, 20) * Affine::scaling(2, 2));
  p.fill(Path().addRect(1, 1, 3, 2), Color::white());  // pixels (12..18) x (22..26)
  EXPECT_FLOAT_EQ(img.at(12, 22).a, 1.0f);
  EXPECT_FLOAT_EQ(img.at(17, 25).a, 1.0f);
  EXPECT_FLOAT_EQ(img.at(18, 25).a, 0.0f);
  EXPECT_FLOAT_EQ(img.at(11, 22).a, 0.0f);
  EXPECT_NEAR(alphaSum(img), 24.0f, 1e-3f);
}

TEST(Painter, PaintsAreEvaluatedInTheShapesOwnUnits) {
  Image img(20, 10);
  Painter p(img, Affine::scaling(10, 10));
  // One unit per pixel column pair: the left half of the shape red, the right half blue.
  p.fill(Path().addRect(0, 0, 2, 1), Paint::function([](tv::Vec2 q) {
           return q.x < 1 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1};
         }));
  // Pixel column 5 lies near 0.55 in the shape's units, left of 1, and column 15 near 1.55.
  EXPECT_FLOAT_EQ(img.at(5, 5).r, 1.0f);
  EXPECT_FLOAT_EQ(img.at(15, 5).b, 1.0f);
}

TEST(Painter, AtopKeepsOpacityAndEraseRemovesIt) {
  Image img(10, 10);
  Painter p(img);
  p.fill(Path().addRect(0, 0, 5, 10), Color{1, 1, 1, 0.6f});
  // Black replaces the white where something was already drawn, at the old alpha of 0.6, and adds
  // nothing on the clear right half.
  p.fill(Path().addRect(0, 0, 10, 10), Color{0, 0, 0, 1}, 1, Blend::atop);
  EXPECT_FLOAT_EQ(img.at(2, 2).a, 0.6f);
  EXPECT_FLOAT_EQ(img.at(2, 2).r, 0.0f);
  EXPECT_FLOAT_EQ(img.at(7, 2).a, 0.0f);
  p.fill(Path().addRect(0, 0, 10, 10), Color{0, 0, 0, 0.5f}, 1, Blend::erase);
  // Erasing at 0.5 keeps half of what was there: 0.6 * (1 - 0.5) = 0.3.
  EXPECT_NEAR(img.at(2, 2).a, 0.3f, 1e-6f);
}

TEST(Painter, ClipLimitsDrawingUntilRestored) {
  Image img(20, 20);
  Painter p(img);
  p.save();
  p.clip(Path().addRect(0, 0, 10, 20));
  p.fill(Path().addRect(0, 0, 20, 20), Color::white());
  p.restore();
  EXPECT_FLOAT_EQ(img.at(5, 5).a, 1.0f);
  EXPECT_FLOAT_EQ(img.at(15, 5).a, 0.0f);
  // This half lies outside the earlier clip, so it is painted only if restore() really lifted it.
  p.fill(Path().addRect(10, 0, 10, 20), Color::white());
  EXPECT_FLOAT_EQ(img.at(15, 5).a, 1.0f);
}

TEST(Painter, LayerShadowFallsBelowAndBesideTheShape) {
  Image img(60, 60);
  Painter p(img);
  p.beginLayer();
  p.fill(Path().addRect(10, 10, 20, 20), Color::white());
  p.endLayer(Shadow{Color{0, 0, 0, 1}, {10, 10}, 2, 1});
  EXPECT_FLOAT_EQ(img.at(20, 20).r, 1.0f);  // the shape itself, on top
  // The square covers 10 to 30 and its shadow 20 to 40, so this pixel is outside the one and well
  // inside the other.
  EXPECT_GT(img.at(33, 33).a, 0.9f);        // shadow under the offset
  EXPECT_FLOAT_EQ(img.at(33, 33).r, 0.0f);
  EXPECT_FLOAT_EQ(img.at(5, 50).a, 0.0f);
}

TEST(Painter, StrokeWidthFollowsTheScale) {
  Image img(100, 20);
  Painter p(img, Affine::scaling(2, 2));
  p.stroke(Path().moveTo({5, 5}).lineTo({45, 5}), 4, Color::white(), 1, Blend::over, false);
  // 40 units long and 4 wide become 80 x 8 pixels at scale 2.
  EXPECT_NEAR(alphaSum(img), 80.0f * 8.0f, 1.0f);
}

TEST(Blur, KeepsTheAmountAndSpreadsIt) {
  Image img(40, 40);
  // A 4 x 4 block far from the borders, so its blur has room to spread without losing any of the
  // amount past the edge.
  for (int y = 18; y < 22; ++y)
    for (int x = 18; x < 22; ++x) img.at(x, y) = Color{1, 1, 1, 1};
  const float before = alphaSum(img);
  blur(img, 3.0f);
  EXPECT_NEAR(alphaSum(img), before, before * 1e-3f);
  EXPECT_LT(img.at(20, 20).a, 1.0f);
  EXPECT_GT(img.at(25, 20).a, 0.0f);
}

TEST(Resample, AveragesAreasAndKeepsFlatColours) {
  Image src(4, 2);
  src.at(0, 0) = {1, 1, 1, 1};
  src.at(1, 0) = {0, 0, 0, 0};
  const Image half = resizeArea(src, 2, 1);
  // One opaque pixel in a 2 x 2 block of otherwise clear ones averages to 1/4.
  EXPECT_NEAR(half.at(0, 0).a, 0.25f, 1e-6f);
  Image flat(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) flat.at(x, y) = {0.2f, 0.4f, 0.6f, 1};
  // 9 into 4 is 2.25 source pixels for each new one, so some are shared between neighbours.
  // Weights that did not add up to 1 would shift the flat colour.
  const Image odd = resizeArea(flat, 4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_NEAR(odd.at(x, y).g, 0.4f, 1e-5f);
      EXPECT_NEAR(odd.at(x, y).a, 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace tarvik::art
