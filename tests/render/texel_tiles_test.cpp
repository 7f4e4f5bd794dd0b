#include "platform/render/texel_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/magnified_region.h"

using namespace tv;

namespace {

// A w x h texel picture drawn at `scale` pixels a texel, centred on c and turned by deg.
ScreenQuad picture(int w, int h, float scale, Vec2 c, float deg) {
  const float hw = static_cast<float>(w) * scale * 0.5f, hh = static_cast<float>(h) * scale * 0.5f;
  const float a = deg * 3.14159274f / 180.0f, cs = std::cos(a), sn = std::sin(a);
  auto at = [&](float x, float y) { return Vec2{c.x + x * cs - y * sn, c.y + x * sn + y * cs}; };
  // Screen y runs down: the picture's lower edge is at +hh.
  return {ScreenVertex{at(-hw, hh), {0, 1}}, ScreenVertex{at(-hw, -hh), {0, 0}},
          ScreenVertex{at(hw, -hh), {1, 0}}, ScreenVertex{at(hw, hh), {1, 1}}};
}

float edge(const ScreenVertex& a, const ScreenVertex& b) {
  return (a.position - b.position).magnitude();
}

TEST(TexelTiles, TilesCutAlongWholeTexelsWithinTheirSize) {
  std::vector<ScreenQuad> tiles;
  ASSERT_TRUE(
      texelTiles(picture(100, 50, 4, {300, 300}, 30), 100, 50, 64, {0, 0, 600, 600}, tiles));
  // 16 texels (64 pixels) a tile: 7 across, 4 down.
  EXPECT_EQ(tiles.size(), 28u);
  for (const ScreenQuad& t : tiles) {
    for (const ScreenVertex& v : t) {
      EXPECT_NEAR(v.uv.x * 100, std::round(v.uv.x * 100), 1e-3);
      EXPECT_NEAR(v.uv.y * 50, std::round(v.uv.y * 50), 1e-3);
    }
    EXPECT_LE(edge(t[0], t[3]), 64.01f);
    EXPECT_LE(edge(t[0], t[1]), 64.01f);
  }
}

TEST(TexelTiles, OnlyTilesReachingTheClipAreKept) {
  // 64 texels at 50 pixels each around a 100 x 100 clip: 4-texel tiles, 256 in all.
  std::vector<ScreenQuad> tiles;
  const PixelRect clip{0, 0, 100, 100};
  ASSERT_TRUE(texelTiles(picture(64, 64, 50, {37, 61}, 20), 64, 64, 200, clip, tiles));
  EXPECT_GE(tiles.size(), 1u);
  EXPECT_LE(tiles.size(), 9u);
  for (const ScreenQuad& t : tiles) {
    const PixelRect b = ScreenPolygon(t).bounds();
    EXPECT_FALSE(b.intersect(clip).empty());
  }
}

TEST(TexelTiles, TexelsLongerThanATileOrAskewTexturesAreRefused) {
  std::vector<ScreenQuad> tiles;
  EXPECT_FALSE(texelTiles(picture(2, 2, 500, {50, 50}, 10), 2, 2, 200, {0, 0, 100, 100}, tiles));
  ScreenQuad askew = picture(10, 10, 4, {50, 50}, 10);
  askew[3].uv = {1, 0.5f};
  EXPECT_FALSE(texelTiles(askew, 10, 10, 200, {0, 0, 100, 100}, tiles));
  EXPECT_TRUE(tiles.empty());
}

TEST(MagnifiedRegion, OnlyMagnifiedQuadsAreScaledUp) {
  const PixelRect clip{0, 0, 1000, 1000};
  EXPECT_FALSE(
      magnifiedRegion(picture(100, 100, 1, {500, 500}, 30), 100, 100, clip, 1.5f, 1e7, 4000));
  EXPECT_FALSE(
      magnifiedRegion(picture(100, 100, 0.5f, {500, 500}, 30), 100, 100, clip, 1.5f, 1e7, 4000));
  const auto r =
      magnifiedRegion(picture(100, 100, 4, {500, 500}, 30), 100, 100, clip, 1.5f, 1e7, 4000);
  ASSERT_TRUE(r);
  // All of it shows: every texel, four pixels each, on the picture's own corners.
  EXPECT_EQ(r->texels, (PixelRect{0, 0, 100, 100}));
  EXPECT_EQ(r->width, 400);
  EXPECT_EQ(r->height, 400);
  const ScreenQuad q = picture(100, 100, 4, {500, 500}, 30);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(r->quad[i].position.x, q[i].position.x, 1e-2);
    EXPECT_NEAR(r->quad[i].position.y, q[i].position.y, 1e-2);
  }
}

TEST(MagnifiedRegion, OnlyTheTexelsThatShowAreTakenAndTheSizeIsBounded) {
  // 100 texels at 40 pixels each over a 200 x 200 clip: about 5 x 5 texels show.
  const PixelRect clip{0, 0, 200, 200};
  const ScreenQuad q = picture(100, 100, 40, {100, 100}, 0.5f);
  const auto r = magnifiedRegion(q, 100, 100, clip, 1.5f, 1e7, 4000);
  ASSERT_TRUE(r);
  EXPECT_LE(r->texels.width(), 9);
  EXPECT_LE(r->texels.height(), 9);
  EXPECT_GE(r->texels.x0, 44);
  EXPECT_LE(r->texels.x1, 56);
  EXPECT_EQ(r->width, r->texels.width() * 40);
  // With a cap on its area, it keeps its shape and fits.
  const auto small = magnifiedRegion(q, 100, 100, clip, 1.5f, 10000, 4000);
  ASSERT_TRUE(small);
  EXPECT_LE(small->width * small->height, 10000 + small->width + small->height + 1);
  EXPECT_NEAR(static_cast<float>(small->width) / static_cast<float>(small->height),
              static_cast<float>(r->width) / static_cast<float>(r->height), 0.05f);
}

}  // namespace
