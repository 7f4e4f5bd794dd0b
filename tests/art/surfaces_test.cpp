// Reliefs, cast shadows and the shared light the accessories are modelled with.
#include <gtest/gtest.h>

#include <cmath>

#include "tools/art/paint/blur.h"
#include "tools/art/surfaces/light.h"
#include "tools/art/surfaces/relief.h"
#include "tools/art/surfaces/shadow.h"

namespace tarvik::art {
namespace {

using tv::Color;
using tv::Vec2;

TEST(Relief, ADiscDomesTowardsTheViewerAndTurnsSideOnAtItsRim) {
  Image img(120, 120);
  Painter p(img);
  const Relief r(p, Path().addCircle({60, 60}, 50), 50);
  const ReliefPoint centre = r.at({60, 60});
  EXPECT_GT(centre.normal.z, 0.95f);
  EXPECT_GT(centre.inside, 0.98f);
  // Near the rim the surface faces outwards, whichever side.
  const ReliefPoint left = r.at({12, 60}), right = r.at({108, 60}), top = r.at({60, 12});
  EXPECT_LT(left.normal.x, -0.6f);
  EXPECT_GT(right.normal.x, 0.6f);
  EXPECT_LT(top.normal.y, -0.6f);
  EXPECT_LT(left.inside, 0.1f);
  // No detail, no hollows.
  EXPECT_FLOAT_EQ(centre.cavity, 0.0f);
}

TEST(Relief, ANarrowBarRoundsOverLikeATubeWithoutACrease) {
  Image img(200, 60);
  Painter p(img);
  const Relief r(p, Path().addRect(10, 24, 180, 12), 40);
  // Along its middle it faces the viewer; its two long edges lean away from each other.
  EXPECT_GT(r.at({100, 30}).normal.z, 0.9f);
  EXPECT_LT(r.at({100, 25}).normal.y, -0.3f);
  EXPECT_GT(r.at({100, 35}).normal.y, 0.3f);
  // The turn is gradual: no jump between neighbouring rows near the middle.
  EXPECT_LT(std::fabs(r.at({100, 29.5f}).normal.y - r.at({100, 30.5f}).normal.y), 0.35f);
}

TEST(Relief, HoleContoursRunningBackwardsAreLeftClear) {
  Image img(120, 120);
  Painter p(img);
  Path ring = Path().addCircle({60, 60}, 50);
  Polygon hole;
  for (int i = 31; i >= 0; --i) {
    const float a = 2 * tv::kPi * static_cast<float>(i) / 32;
    hole.push_back({60 + 20 * std::cos(a), 60 + 20 * std::sin(a)});
  }
  ring.addPolygon(hole);
  fillRelief(
      p, ring, 20,
      [](const ReliefPoint& rp) {
        return lit(Color{0.5f, 0.5f, 0.5f, 1}, rp.normal, 0);
      },
      {}, FillRule::nonZero);
  EXPECT_FLOAT_EQ(img.at(60, 60).a, 0.0f);
  EXPECT_FLOAT_EQ(img.at(60, 30).a, 1.0f);
  const Relief r(p, ring, 20, {}, FillRule::nonZero);
  // Just outside the hole the surface turns down into it, towards its middle.
  EXPECT_GT(r.at({60, 37}).normal.y, 0.4f);
}

TEST(Relief, DetailRaisesTheSurfaceAndMarksItsHollows) {
  Image img(160, 160);
  Painter p(img);
  // A groove running down the middle.
  const HeightField groove = [](Vec2 q) {
    return -30.0f * std::exp(-(q.x - 80) * (q.x - 80) / 50.0f);
  };
  const Relief r(p, Path().addRect(0, 0, 160, 160), 10, groove);
  EXPECT_LT(r.at({80, 80}).cavity, -0.5f);
  // Its walls face into it.
  EXPECT_LT(r.at({85, 80}).normal.x, -0.5f);
  EXPECT_GT(r.at({75, 80}).normal.x, 0.5f);
  EXPECT_NEAR(r.at({40, 80}).normal.z, 1.0f, 0.02f);
}

TEST(Relief, DetailLowAtTheOutlineRaisesNoLipAlongIt) {
  Image img(200, 200);
  Painter p(img);
  // Falls away from the middle as a stone's faces do: well below zero at the outline.
  const HeightField faces = [](Vec2 q) { return 40.0f - 0.9f * std::fabs(q.x - 100); };
  const Relief r(p, Path().addRect(20, 20, 160, 160), 30, faces);
  // Across the left rim the surface faces left the whole way in, never back towards the
  // middle as a raised edge would.
  for (float x = 21; x < 60; x += 1) EXPECT_LE(r.at({x, 100}).normal.x, 0.02f) << x;
  for (float x = 140; x < 179; x += 1) EXPECT_GE(r.at({x, 100}).normal.x, -0.02f) << x;
}

TEST(CastShadow, DarkensOnlyWhatIsDrawnBelowAndToTheRight) {
  Image img(100, 100);
  Painter p(img);
  p.fill(Path().addRect(0, 0, 100, 60), Color::white());
  castShadow(p, Path().addRect(20, 10, 30, 30), {10, 10}, 2, 0.8f);
  EXPECT_LT(img.at(45, 45).r, 0.4f);  // under the moved caster
  EXPECT_NEAR(img.at(45, 45).a, 1.0f, 1e-3f);
  EXPECT_NEAR(img.at(25, 15).r, 1.0f, 1e-3f);  // the caster's own place, up and left, stays lit
  EXPECT_FLOAT_EQ(img.at(45, 70).a, 0.0f);     // nothing falls on the clear picture
}

TEST(BlurValues, MatchesThePictureBlurAndKeepsTheTotal) {
  Image img(40, 30);
  std::vector<float> values(40 * 30, 0.0f);
  for (int y = 12; y < 18; ++y) {
    for (int x = 15; x < 25; ++x) {
      img.at(x, y) = {0, 0, 0, 1};
      values[static_cast<size_t>(y * 40 + x)] = 1;
    }
  }
  blur(img, 2.5f);
  blurValues(values, 40, 30, 2.5f);
  float total = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) {
      ASSERT_NEAR(values[static_cast<size_t>(y * 40 + x)], img.at(x, y).a, 1e-5f);
      total += values[static_cast<size_t>(y * 40 + x)];
    }
  }
  EXPECT_NEAR(total, 60.0f, 1e-3f);
}

TEST(Light, FromTheUpperLeftWithAHighlightOnlyWhenGlossy) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  const Color towards = lit(grey, normalize(-1, -1, 1), 0), away = lit(grey, normalize(1, 1, 1), 0);
  EXPECT_GT(towards.r, away.r + 0.2f);
  const Normal half = normalize(kLight.x, kLight.y, kLight.z + 1);
  EXPECT_GT(lit(grey, half, 1).r, 0.95f);
  EXPECT_LT(lit(grey, half, 0).r, 0.85f);
}

}  // namespace
}  // namespace tarvik::art
