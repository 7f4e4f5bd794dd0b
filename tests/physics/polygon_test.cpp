/*
 * Checks how a sprite's alpha becomes the outline of a polygon collider and how that outline
 * answers point queries. Pictures are painted pixel by pixel from a predicate, traced into closed
 * paths, and then probed either as raw paths or through a collider on an object in the world. The
 * expected numbers come from the painted shapes, converted from pixels to units by the sprite's
 * pixels per unit. The last test feeds the path simplifier directly with hand-made rings, without
 * a world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/simplify_path.h"

namespace tv {
namespace {

// Three islands on 200 x 100: a disc on the left, a ring (with a hole) in the middle and a
// square on the right, with clear space between them.
bool threeIslands(int x, int y) {
  // Distances are taken from the pixel's centre, so a disc around (30, 50) is symmetric about that
  // point instead of shifted by half a pixel.
  const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
  const float d1 = std::hypot(fx - 30, fy - 50);
  const float d2 = std::hypot(fx - 100, fy - 50);
  return d1 < 25 || (d2 < 30 && d2 > 12) || (x >= 150 && x < 190 && y >= 30 && y < 70);
}

// Texture pixel centre (x, y) in the local units of a centred 200 x 100 sprite.
Vec2 local(float x, float y) {
  // At 100 pixels per unit with the pivot in the middle, pixel (30, 50) becomes (-0.7, 0).
  return {(x - 100) / 100, (y - 50) / 100};
}

TEST_F(PhysicsTest, TracedPolygonHitsOpaqueAreasAndMissesTheSpaceBetween) {
  GameObject* go = traced("islands", maskTexture(200, 100, threeIslands));
  const auto* poly = go->getComponent<PolygonCollider2D>();
  ASSERT_EQ(poly->paths().size(), 3u);
  struct Case {
    const char* what;
    Vec2 p;
    bool inside;
  };
  // The points sit close to the borders: (30, 73) is 23 px from the disc's centre with a radius of
  // 25. (50, 70) is about 28 px away yet inside the disc's bounding square, so a box test would
  // wrongly accept it.
  const Case cases[] = {
      {"disc centre", local(30, 50), true},
      {"disc near its edge", local(30, 73), true},
      {"ring body", local(100, 29), true},
      {"ring hole (holes are not part of the outline)", local(100, 50), true},
      {"square", local(170, 50), true},
      {"square corner", local(150.5f, 30.5f), true},
      {"between disc and ring", local(62, 50), false},
      {"between ring and square", local(140, 50), false},
      {"above the disc", local(30, 85), false},
      {"diagonal off the disc", local(50, 70), false},
      {"outside the sprite", local(-5, 50), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(poly->overlapPoint(c.p), c.inside) << c.what;
    // The object is listed once for a hit although its collider has three paths.
    EXPECT_EQ(namesAt(c.p).size(), c.inside ? 1u : 0u) << c.what;
  }
}

TEST_F(PhysicsTest, TracedPathsFollowTheAlphaWithinAPixel) {
  // A disc of radius 40 px centred at (50, 50) of a 100 x 100 sprite.
  const auto tex = maskTexture(100, 100, [](int x, int y) {
    return std::hypot(static_cast<float>(x) + 0.5f - 50, static_cast<float>(y) + 0.5f - 50) < 40;
  });
  const auto paths = traceSpriteOutline(*Sprite::fromTexture(tex, 100));
  ASSERT_EQ(paths.size(), 1u);
  // The circle is about 251 px around, so an outline with a point at each border pixel would be
  // far above 60, while too coarse a one would fall to 12 or fewer.
  EXPECT_LT(paths[0].size(), 60u) << "simplified";
  EXPECT_GT(paths[0].size(), 12u) << "still round";
  double area = 0;
  // j trails i by one and starts at the last point, so the edge that closes the ring is counted
  // too.
  for (size_t i = 0, j = paths[0].size() - 1; i < paths[0].size(); j = i++) {
    const Vec2 p = paths[0][i] * 100;  // back to pixels around the centre
    EXPECT_NEAR(p.magnitude(), 40, 1.5f);
    // The shoelace sum is twice the signed area. Only its sign matters here: with y up it is
    // positive for a counter-clockwise ring.
    area += paths[0][j].x * paths[0][i].y - paths[0][i].x * paths[0][j].y;
  }
  EXPECT_GT(area, 0) << "outer boundaries run counter-clockwise";
}

TEST_F(PhysicsTest, OpaqueSpriteGivesItsRectangleAndClearSpriteNothing) {
  const auto full =
      traceSpriteOutline(*Sprite::fromTexture(maskTexture(64, 32, [](int, int) { return true; })));
  ASSERT_EQ(full.size(), 1u);
  // 64 x 32 px at the default scale spans 0.64 x 0.32 units, so no point may lie beyond half of
  // that from the centre.
  for (const Vec2 p : full[0]) {
    EXPECT_LE(std::fabs(p.x), 0.32f + 1e-6f);
    EXPECT_LE(std::fabs(p.y), 0.16f + 1e-6f);
  }
  GameObject* go = traced("full", maskTexture(64, 32, [](int, int) { return true; }));
  // Half a pixel inside the corner at (0.32, 0.16) hits, and one pixel past the right edge misses.
  EXPECT_TRUE(go->getComponent<PolygonCollider2D>()->overlapPoint({0.315f, 0.155f}));
  EXPECT_FALSE(go->getComponent<PolygonCollider2D>()->overlapPoint({0.33f, 0}));

  GameObject* clear = traced("clear", maskTexture(16, 16, [](int, int) { return false; }));
  EXPECT_TRUE(clear->getComponent<PolygonCollider2D>()->paths().empty());
  EXPECT_FALSE(clear->getComponent<PolygonCollider2D>()->overlapPoint({0, 0}));
}

TEST_F(PhysicsTest, TracingReadsOnlyTheSpriteRectangleAndHonoursThreshold) {
  // Left half nearly clear (alpha 50), right half opaque; the sprite shows the left 32 px.
  auto tex = std::make_shared<Texture2D>(64, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 64; ++x)
      tex->setPixel32(x, y, {0, 0, 0, static_cast<uint8_t>(x < 32 ? 50 : 255)});
  // Alpha 50 of 255 is about 0.196: below the default threshold, which gives no path, but above
  // 0.1, which gives one.
  const auto left = Sprite::create(tex, {0, 0, 32, 16}, {0.5f, 0.5f}, 100);
  EXPECT_TRUE(traceSpriteOutline(*left).empty());
  EXPECT_EQ(traceSpriteOutline(*left, 0.1f).size(), 1u);
  // With its pivot at the lower left corner this sprite's outline must span x from 0 to 0.32.
  // Measured from the texture's corner instead, it would span 0.32 to 0.64.
  const auto right = Sprite::create(tex, {32, 0, 32, 16}, {0, 0}, 100);
  const auto paths = traceSpriteOutline(*right);
  ASSERT_EQ(paths.size(), 1u);
  for (const Vec2 p : paths[0]) {
    EXPECT_GE(p.x, -1e-6f);
    EXPECT_LE(p.x, 0.32f + 1e-6f);
  }
}

TEST_F(PhysicsTest, DiagonalNeighboursFormOneIsland) {
  // Two squares touching at one corner, and a lone pixel.
  const auto tex = maskTexture(40, 40, [](int x, int y) {
    return (x < 10 && y < 10) || (x >= 10 && x < 20 && y >= 10 && y < 20) || (x == 30 && y == 30);
  });
  // The squares share only the corner at (10, 10) and still count as one island. The lone pixel is
  // the second, so a single pixel must survive simplification.
  EXPECT_EQ(traceSpriteOutline(*Sprite::fromTexture(tex)).size(), 2u);
}

TEST_F(PhysicsTest, PolygonOffsetAndScaledObject) {
  GameObject* go =
      traced("sq", maskTexture(100, 100, [](int x, int y) { return x >= 50 && y >= 50; }));
  auto* poly = go->getComponent<PolygonCollider2D>();
  // The painted quarter spans 0 to 0.5 on both axes, so the scale takes it to x from -1 to 0 and y
  // from 0 to 1.
  go->transform().setLocalScale({-2, 2, 1});  // mirrored: the top-right quarter lands top-left
  EXPECT_TRUE(poly->overlapPoint({-0.5f, 0.5f}));
  EXPECT_FALSE(poly->overlapPoint({0.5f, 0.5f}));
  // The offset is in local units and is scaled with the object: -0.5 times 2 moves the shape down
  // by 1.
  poly->setOffset({0, -0.5f});
  EXPECT_TRUE(poly->overlapPoint({-0.5f, -0.5f}));
  EXPECT_FALSE(poly->overlapPoint({-0.5f, 0.5f}));
  const Bounds b = poly->bounds();
  // The tolerance of 0.02 is one source pixel, 0.01 units, at the scale of 2.
  EXPECT_NEAR(b.min().x, -1, 0.02f);
  EXPECT_NEAR(b.max().x, 0, 0.02f);
  EXPECT_NEAR(b.min().y, -1, 0.02f);
  EXPECT_NEAR(b.max().y, 0, 0.02f);
}

TEST_F(PhysicsTest, CopiedPolygonKeepsItsPaths) {
  GameObject* go = traced("orig", maskTexture(20, 20, [](int x, int) { return x < 10; }));
  GameObject* copy = world.instantiate(*go);
  EXPECT_EQ(copy->getComponent<PolygonCollider2D>()->paths(),
            go->getComponent<PolygonCollider2D>()->paths());
  // Both shapes cover the probed point, so the smaller z decides that the copy is listed first.
  copy->transform().setLocalPosition({0, 0, -1});
  copy->setName("copy");
  EXPECT_EQ(namesAt({-0.05f, 0}), (std::vector<std::string>{"copy", "orig"}));
}

TEST(SimplifyPath, DropsPointsWithinToleranceOnly) {
  // A square with points along its edges, one of them 2 units out.
  const std::vector<Vec2> ring = {{0, 0},   {5, 0.4f}, {10, 0}, {10, 4},
                                  {10, 10}, {5, 10},   {0, 10}, {-2, 5}};
  // (5, 0.4) is 0.4 off the bottom edge and (10, 4) and (5, 10) lie on their edges, so they go.
  // (-2, 5) is 2 off the left edge, more than the tolerance of 1, and stays.
  const auto out = simplifyClosedPath(ring, 1.0f);
  EXPECT_EQ(out, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-2, 5}}));
  // All three corners are within 5 of each other, but a triangle is returned whole rather than
  // collapsed.
  EXPECT_EQ(simplifyClosedPath({{0, 0}, {1, 0}, {0, 1}}, 5),
            (std::vector<Vec2>{{0, 0}, {1, 0}, {0, 1}}));
}

}  // namespace
}  // namespace tv
