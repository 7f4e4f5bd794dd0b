#include "platform/image/shape_painters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/image/shape_gradient.h"
#include "platform/image/texture.h"

namespace tv {
namespace {

constexpr float kPi = 3.14159274f;

// The pixels of a picture painted with one shape, bottom row first.
template <class Shape>
std::vector<Color32> painted(int w, int h, const Shape& shape) {
  Texture2D picture(w, h);
  paintCentred(picture, [&](Vec2 p) { return shape.at(p); });
  return picture.getPixels32();
}

float alphaSum(const std::vector<Color32>& px) {
  float sum = 0;
  for (const Color32& c : px) sum += c.a / 255.0f;
  return sum;
}

TEST(EdgeCoverage, IsThePartOfAPixelInsideAStraightEdge) {
  struct Case {
    float d, cover;
  } cases[] = {{-3, 1}, {-0.5f, 1}, {-0.25f, 0.75f}, {0, 0.5f}, {0.25f, 0.25f}, {0.5f, 0}, {4, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(edgeCoverage(c.d), c.cover) << "d = " << c.d;
}

TEST(ShapeDistance, MeasuresToTheOutline) {
  const Vec2 half{4, 2};
  EXPECT_FLOAT_EQ(roundedBoxDistance({0, 0}, half, 0), -2);  // nearest side is the long one
  EXPECT_FLOAT_EQ(roundedBoxDistance({4, 0}, half, 1), 0);
  EXPECT_FLOAT_EQ(roundedBoxDistance({7, 0}, half, 1), 3);
  // Past a rounded corner the distance runs to the corner's circle, not the box's corner.
  EXPECT_NEAR(roundedBoxDistance({5, 3}, half, 1), std::sqrt(8.0f) - 1, 1e-5f);
  EXPECT_NEAR(roundedBoxDistance({5, 3}, half, 0), std::sqrt(2.0f), 1e-5f);
  EXPECT_FLOAT_EQ(discDistance({3, 4}, {0, 0}, 2), 3);
  EXPECT_FLOAT_EQ(ringDistance({0, 10}, {0, 0}, 8, 1), 1);
  EXPECT_FLOAT_EQ(ringDistance({0, 0}, {0, 0}, 8, 1), 7);
  EXPECT_FLOAT_EQ(segmentDistance({5, 3}, {0, 0}, {10, 0}), 3);
  EXPECT_FLOAT_EQ(segmentDistance({-3, 4}, {0, 0}, {10, 0}), 5);  // beyond an end
  // A segment of no length is its point, not a division by nothing.
  EXPECT_FLOAT_EQ(segmentDistance({3, 4}, {0, 0}, {0, 0}), 5);
}

TEST(Plate, EdgePixelsAreCoveredByTheirShareOfTheShape) {
  // The plate's sides cut the outer pixels at a quarter of their width; the corner is square.
  const std::vector<Color32> px = painted(10, 6, Plate{{4.25f, 2.25f}, 0, Color::white()});
  auto alpha = [&](int x, int y) { return px[static_cast<size_t>(y) * 10 + x].a; };
  EXPECT_EQ(alpha(4, 3), 255);
  EXPECT_EQ(alpha(0, 3), 64);  // a quarter, rounded
  EXPECT_EQ(alpha(9, 3), 64);
  EXPECT_EQ(alpha(5, 0), 64);
  EXPECT_EQ(alpha(5, 5), 64);
  EXPECT_EQ(alpha(1, 3), 255);
  // The plate is one colour wherever it covers anything.
  for (const Color32& c : px) EXPECT_TRUE(c.a == 0 || (c.r == 255 && c.g == 255 && c.b == 255));
}

TEST(Plate, RimLiesBetweenTheFillAndTheOutline) {
  const Color fill{0, 0, 1, 1}, rim{1, 0, 0, 1};
  const Plate plate{{20, 10}, 4, fill, 3, rim};
  EXPECT_EQ(plate.at({0, 0}), fill);
  EXPECT_EQ(plate.at({0, 8.5f}), rim);  // 1.5 pixels in: wholly in the rim
  EXPECT_EQ(plate.at({0, 12}), Color::clear());
  // On the rim's inner edge the two colours share the pixel, opaque together.
  const Color edge = plate.at({0, 7});
  EXPECT_FLOAT_EQ(edge.a, 1);
  EXPECT_NEAR(edge.r, 0.5f, 1e-5f);
  EXPECT_NEAR(edge.b, 0.5f, 1e-5f);
}

TEST(Plate, CoversItsAreaWhateverItsCorners) {
  struct Case {
    Vec2 half;
    float radius;
  } cases[] = {{{20, 12}, 0}, {{20, 12}, 5}, {{20.3f, 11.6f}, 11.6f}, {{15, 15}, 15}};
  for (const Case& c : cases) {
    const float area = 4 * c.half.x * c.half.y - (4 - kPi) * c.radius * c.radius;
    const float covered = alphaSum(painted(48, 32, Plate{c.half, c.radius, Color::white()}));
    EXPECT_NEAR(covered, area, area * 0.005f) << c.half.x << " x " << c.half.y << " r " << c.radius;
  }
}

TEST(DiscAndRing, CoverTheirAreas) {
  const float disc = alphaSum(painted(40, 40, Disc{{0, 0}, 15.5f, Color::white()}));
  EXPECT_NEAR(disc, kPi * 15.5f * 15.5f, 2);
  // A ring 3 pixels wide around a circle of radius 12.
  const float ring = alphaSum(painted(40, 40, Ring{{0, 0}, 12, 1.5f, Color::white()}));
  EXPECT_NEAR(ring, 2 * kPi * 12 * 3, 2);
  // Off centre, a disc keeps its area.
  EXPECT_NEAR(alphaSum(painted(40, 40, Disc{{3.3f, -2.7f}, 9, Color::white()})), kPi * 81, 2);
}

TEST(PaintCentred, ClipsAShapeLargerThanThePictureToItsPixels) {
  for (const Color32& c : painted(4, 3, Disc{{0, 0}, 100, Color{1, 0, 0, 1}}))
    EXPECT_EQ(c, (Color32{255, 0, 0, 255}));
  // A shape mostly beyond the picture paints only the part that falls on it: a plate whose
  // right half covers the left half of the picture.
  Texture2D half(8, 4);
  paintCentred(half, [](Vec2 p) { return Plate{{4, 8}, 0, Color::white()}.at(p + Vec2{4, 0}); });
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(half.getPixel32(x, y).a, x < 4 ? 255 : 0) << x << ", " << y;
}

TEST(PaintCentred, RunsRowsBottomFirstWithYUpAndMarksThePictureChanged) {
  Texture2D picture(2, 2);
  const uint64_t version = picture.version();
  paintCentred(picture, [](Vec2 p) { return p.y > 0 ? Color::white() : Color::black(); });
  EXPECT_EQ(picture.data()[0], (Color32{0, 0, 0, 255}));  // the bottom row comes first
  EXPECT_EQ(picture.getPixel32(1, 1), (Color32{255, 255, 255, 255}));
  EXPECT_GT(picture.version(), version);
  // An empty picture takes no pixel and no call.
  Texture2D empty(0, 5);
  int calls = 0;
  paintCentred(empty, [&calls](Vec2) {
    ++calls;
    return Color::white();
  });
  EXPECT_EQ(calls, 0);
}

TEST(PaintCentred, MirrorsASymmetricLookToTheSamePixels) {
  // Odd and even sides, so that the middle row and column are both taken and mirrored right.
  const Plate plate{{6.3f, 4.1f}, 2.5f, {0.2f, 0.6f, 0.3f, 1}, 1.5f, {1, 1, 1, 0.8f}};
  const RaisedPlate card{{5, 3}, 1.5f, {0.9f, 0.9f, 0.8f, 1}, 3};
  const Ring ring{{0, 0}, 4.2f, 1.1f, {1, 0, 0, 0.7f}};
  for (const auto& [w, h] : {std::pair{16, 12}, {17, 13}, {16, 13}, {1, 1}, {2, 1}, {0, 3}}) {
    auto same = [&](const auto& look, Symmetry symmetry) {
      Texture2D whole(w, h), mirrored(w, h);
      paintCentred(whole, [&](Vec2 p) { return look.at(p); });
      paintCentred(
          mirrored, [&](Vec2 p) { return look.at(p); }, symmetry);
      return whole.getPixels32() == mirrored.getPixels32();
    };
    EXPECT_TRUE(same(plate, Symmetry::both)) << w << " x " << h;
    EXPECT_TRUE(same(ring, Symmetry::both)) << w << " x " << h;
    EXPECT_TRUE(same(card, Symmetry::leftRight)) << w << " x " << h;
  }
  // Only a part of the picture is taken from the look.
  Texture2D picture(10, 6);
  int calls = 0;
  paintCentred(
      picture,
      [&calls](Vec2) {
        ++calls;
        return Color::white();
      },
      Symmetry::both);
  EXPECT_EQ(calls, 5 * 3);
}

TEST(Shapes, EmptyAndDegenerateShapesPaintNothingOrStayFinite) {
  for (const Color32& c : painted(6, 6, Plate{{0, 0}, 0, Color::white()})) EXPECT_EQ(c.a, 0);
  for (const Color32& c : painted(6, 6, Disc{{0, 0}, 0, Color::white()})) EXPECT_EQ(c.a, 0);
  // A ring of no width is still a hairline: each pixel on the circle at most half covered.
  for (const Color32& c : painted(12, 12, Ring{{0, 0}, 4, 0, Color::white()})) EXPECT_LE(c.a, 128);
  EXPECT_EQ(Glow({{0, 0}, 0, Color::white()}).at({0, 0}), Color::clear());
  EXPECT_EQ(RaisedPlate({{0, 0}, 0, Color::white(), 0}).at({3, 3}), Color::clear());
  const Color g = VerticalGradient{0, Color::black(), Color::white()}.at({0, 2});
  EXPECT_TRUE(std::isfinite(g.r) && g.a == 1);
}

TEST(RaisedPlate, CastsAShadowBelowAndNotAbove) {
  const RaisedPlate card{{40, 20}, 6, Color{1, 1, 1, 1}, 10};
  EXPECT_EQ(card.at({0, 0}), (Color{1, 1, 1, 1}));
  const Color below = card.at({0, -23}), above = card.at({0, 23});
  EXPECT_GT(below.a, above.a);
  EXPECT_FLOAT_EQ(below.r, 0);  // the shadow is black
  EXPECT_EQ(card.at({0, -60}).a, 0);
}

TEST(Gradients, RunThroughTheirStops) {
  const Gradient g{{{0, Color{0, 0, 0, 1}}, {0.5f, Color{1, 0, 0, 1}}, {1, Color{1, 1, 0, 1}}}};
  EXPECT_EQ(g.at(-1), (Color{0, 0, 0, 1}));
  EXPECT_EQ(g.at(2), (Color{1, 1, 0, 1}));
  EXPECT_NEAR(g.at(0.25f).r, 0.5f, 1e-6f);
  EXPECT_NEAR(g.at(0.75f).g, 0.5f, 1e-6f);
  EXPECT_EQ(Gradient{}.at(0.5f), Color::clear());
  // Two stops at one place make a step.
  const Gradient step{{{0.5f, Color::black()}, {0.5f, Color::white()}}};
  EXPECT_EQ(step.at(0.4f), Color::black());
  EXPECT_EQ(step.at(0.6f), Color::white());

  const LinearRamp across({0, 10}, {0, 30});
  EXPECT_FLOAT_EQ(across.at({5, 10}), 0);
  EXPECT_FLOAT_EQ(across.at({-5, 25}), 0.75f);
  EXPECT_FLOAT_EQ(across.at({0, 50}), 2);  // not clamped: the gradient holds its end colour
  EXPECT_TRUE(std::isfinite(LinearRamp({1, 1}, {1, 1}).at({2, 2})));
  const RadialRamp oval({0, 0}, 10, 5);
  EXPECT_FLOAT_EQ(oval.at({10, 0}), 1);
  EXPECT_FLOAT_EQ(oval.at({0, 5}), 1);
  EXPECT_FLOAT_EQ(oval.at({0, 2.5f}), 0.5f);

  const VerticalGradient sky{100, Color{0, 0, 0, 0.2f}, Color{1, 1, 1, 1}};
  EXPECT_EQ(sky.at({0, -50}), (Color{0, 0, 0, 1}));  // opaque whatever the stops' alpha
  EXPECT_NEAR(sky.at({7, 25}).g, 0.75f, 1e-6f);
  const Glow glow{{10, 0}, 20, Color{1, 1, 0, 0.8f}};
  EXPECT_FLOAT_EQ(glow.at({10, 0}).a, 0.8f);
  EXPECT_FLOAT_EQ(glow.at({20, 0}).a, 0.2f);  // half way: a quarter of the glow
  EXPECT_FLOAT_EQ(glow.at({40, 0}).a, 0);
}

TEST(Over, ComposesStraightColours) {
  const Color red{1, 0, 0, 1}, halfBlue{0, 0, 1, 0.5f};
  EXPECT_EQ(over(red, halfBlue), red);
  EXPECT_EQ(over(Color::clear(), Color::clear()), Color::clear());
  const Color c = over(halfBlue, red);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.5f);
  // Two halves make three quarters, the colour weighted by what each adds.
  const Color d = over(halfBlue, Color{1, 0, 0, 0.5f});
  EXPECT_FLOAT_EQ(d.a, 0.75f);
  EXPECT_NEAR(d.b, 2.0f / 3, 1e-6f);
  EXPECT_EQ(mix(red, halfBlue, 3), halfBlue);  // the blend factor is clamped
}

TEST(FillPlain, SetsEveryPixelAndMarksThePictureChanged) {
  Texture2D picture(3, 2);
  const uint64_t version = picture.version();
  fillPlain(picture, Color{1, 0.5f, 0, 1});
  for (const Color32& c : picture.getPixels32()) EXPECT_EQ(c, (Color32{255, 128, 0, 255}));
  EXPECT_GT(picture.version(), version);
}

}  // namespace
}  // namespace tv
