// The affine map of a drawn quad's texture onto the target, and the pieces of drawing that
// rest on it: whole-pixel coverage, snapping, clipping far-off corners, the draw list.
#include "platform/render/quad_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/draw_list.h"

using namespace tv;

namespace {

// A w x h picture's quad, its centre at (cx, cy), turned by degrees (clockwise on a
// target whose y runs down) and scaled by (sx, sy); negative scales mirror.
std::array<DrawVertex, 4> quad(float w, float h, float cx, float cy, float degrees, float sx = 1,
                               float sy = 1) {
  const float a = degrees * 3.14159274f / 180.0f, c = std::cos(a), s = std::sin(a);
  const Vec2 local[4] = {{-w / 2, h / 2}, {-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}};
  const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  std::array<DrawVertex, 4> q;
  for (int i = 0; i < 4; ++i) {
    const Vec2 p{local[i].x * sx, local[i].y * sy};
    q[i] = {{cx + p.x * c - p.y * s, cy + p.x * s + p.y * c}, uv[i]};
  }
  return q;
}

TEST(QuadMapping, UprightOneToOneAndMagnificationByPlacement) {
  struct Case {
    const char* what;
    std::array<DrawVertex, 4> q;
    bool upright, oneToOne;
    double magnification;
  } cases[] = {
      {"one to one", quad(40, 20, 50.3f, 60.7f, 0), true, true, 1},
      {"mirrored", quad(40, 20, 50, 60, 0, -1, 1), true, true, 1},
      {"upside down", quad(40, 20, 50, 60, 180), true, true, 1},
      {"a quarter turn", quad(40, 20, 50, 60, 90), true, true, 1},
      {"half a pixel larger", quad(40, 20, 50, 60, 0, 1.0125f, 1), true, true, 1.0125},
      {"stretched", quad(40, 20, 50, 60, 0, 2, 1.5f), true, false, 2},
      {"turned", quad(40, 20, 50, 60, 30), false, false, 1},
      {"turned and magnified", quad(40, 20, 50, 60, 30, 3, 3), false, false, 3},
  };
  for (const Case& k : cases) {
    const auto m = mapQuad(k.q.data(), 40, 20);
    ASSERT_TRUE(m) << k.what;
    EXPECT_EQ(m->upright, k.upright) << k.what;
    EXPECT_EQ(m->oneToOne, k.oneToOne) << k.what;
    EXPECT_NEAR(m->magnification, k.magnification, 1e-3) << k.what;
    // Every corner's texel lands on the corner.
    for (const DrawVertex& v : k.q) {
      const Vec2 p = m->toTarget.apply(v.uv.x * 40.0, v.uv.y * 20.0);
      EXPECT_NEAR(p.x, v.position.x, 1e-3) << k.what;
      EXPECT_NEAR(p.y, v.position.y, 1e-3) << k.what;
    }
  }
}

TEST(QuadMapping, DegenerateQuadsHaveNoMapping) {
  auto flat = quad(40, 20, 50, 60, 0, 1, 0);
  EXPECT_FALSE(mapQuad(flat.data(), 40, 20));
  auto q = quad(40, 20, 50, 60, 0);
  for (DrawVertex& v : q) v.uv = {0.5f, 0.5f};
  EXPECT_FALSE(mapQuad(q.data(), 40, 20));
}

TEST(QuadMapping, SnappingPutsTexelsOnWholePixelsAndCoverageTakesPixelCentres) {
  const auto q = quad(40, 20, 50.3f, 60.7f, 0);
  const auto m = mapQuad(q.data(), 40, 20);
  ASSERT_TRUE(m);
  const Affine2 s = snappedToPixels(m->toTarget);
  EXPECT_EQ(s.a, 1);
  EXPECT_EQ(s.d, 1);
  EXPECT_EQ(s.e, std::round(s.e));
  EXPECT_EQ(s.f, std::round(s.f));
  // Corners at x 30.3 .. 70.3, y 50.7 .. 70.7: the pixels whose centres lie inside.
  EXPECT_EQ(coveredPixels(q.data(), {0, 0, 100, 100}), (PixelRect{30, 51, 70, 71}));
  EXPECT_EQ(coveredPixels(q.data(), {40, 0, 60, 55}), (PixelRect{40, 51, 60, 55}));
  EXPECT_TRUE(coveredPixels(q.data(), {80, 0, 100, 100}).empty());
}

// A glyph far into its atlas page, drawn a few percent off one to one (small text rastered
// a little larger, say): snapped, it stays where it was drawn, whichever way it is mirrored,
// instead of moving by its distance from the page's corner times the difference.
TEST(QuadMapping, SnappingAPartOfALargerTextureKeepsItInPlace) {
  const float page = 512, gx = 300, gy = 140, gw = 12, gh = 20;
  struct Case {
    const char* what;
    float sx, sy;
  } cases[] = {{"shrunk", 0.96f, 0.97f},
               {"grown", 1.04f, 1.02f},
               {"mirrored", -0.96f, 0.97f},
               {"upside down", 0.96f, -0.97f}};
  for (const Case& k : cases) {
    std::array<DrawVertex, 4> q;
    const Vec2 local[4] = {{0, gh}, {0, 0}, {gw, 0}, {gw, gh}};
    const Vec2 texel[4] = {{gx, gy + gh}, {gx, gy}, {gx + gw, gy}, {gx + gw, gy + gh}};
    for (int i = 0; i < 4; ++i)
      q[i] = {{50.3f + local[i].x * k.sx, 60.7f + local[i].y * k.sy},
              {texel[i].x / page, texel[i].y / page}};
    const auto m = mapQuad(q.data(), 512, 512);
    ASSERT_TRUE(m) << k.what;
    ASSERT_TRUE(m->oneToOne) << k.what;
    const Affine2 s = snappedToPixels(*m);
    EXPECT_EQ(std::abs(s.a), 1) << k.what;
    EXPECT_EQ(std::abs(s.d), 1) << k.what;
    for (int i = 0; i < 4; ++i) {
      const Vec2 p = s.apply(texel[i].x, texel[i].y);
      EXPECT_NEAR(p.x, q[i].position.x, 1.5) << k.what << " corner " << i;
      EXPECT_NEAR(p.y, q[i].position.y, 1.5) << k.what << " corner " << i;
      EXPECT_EQ(p.x, std::round(p.x)) << k.what;
      EXPECT_EQ(p.y, std::round(p.y)) << k.what;
    }
  }
}

TEST(QuadMapping, ClippingKeepsFarOffCornersInsideTheRectangle) {
  // A picture zoomed a hundred thousand times, turned: corners millions of pixels away.
  const auto q = quad(40, 20, 50, 60, 10, 1e5f, 1e5f);
  const ConvexPolygon p = clipQuad(q.data(), {0, 0, 100, 200});
  ASSERT_FALSE(p.empty());
  for (size_t i = 0; i < p.size; ++i) {
    EXPECT_GE(p.corners[i].x, 0);
    EXPECT_LE(p.corners[i].x, 100);
    EXPECT_GE(p.corners[i].y, 0);
    EXPECT_LE(p.corners[i].y, 200);
  }
  EXPECT_TRUE(clipQuad(quad(4, 4, -50, -50, 0).data(), {0, 0, 100, 200}).empty());
}

TEST(DrawList, LeavesOutBrokenOrUnseenQuadsAndComparesToTheBit) {
  DrawList list;
  auto texture = std::make_shared<Texture2D>(4, 4);
  std::array<DrawVertex, 8> two;
  const auto good = quad(4, 4, 10, 10, 0);
  auto broken = quad(4, 4, 10, 10, 0);
  broken[2].position.x = std::numeric_limits<float>::quiet_NaN();
  std::copy(broken.begin(), broken.end(), two.begin());
  std::copy(good.begin(), good.end(), two.begin() + 4);
  list.addQuads(DrawKind::picture, {0, 0, 100, 100}, {255, 255, 255, 255}, texture, two.data(), 8,
                1);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].count, 4u);
  // Corners 8 .. 12, a pixel of margin each side.
  EXPECT_EQ(list[0].bounds, (PixelRect{7, 7, 13, 13}));
  list.addQuads(DrawKind::picture, {50, 50, 100, 100}, {255, 255, 255, 255}, texture, good.data(),
                4, 2);
  list.addQuads(DrawKind::picture, {0, 0, 100, 100}, {255, 255, 255, 0}, texture, good.data(), 4,
                3);
  EXPECT_EQ(list.size(), 1u) << "outside its clip, or clear: nothing to draw";

  DrawList again;
  again.append(list, 0);
  EXPECT_TRUE(list.sameAs(0, again, 0));
  texture->apply();
  again.addQuads(DrawKind::picture, {0, 0, 100, 100}, {255, 255, 255, 255}, texture, good.data(), 4,
                 1);
  EXPECT_FALSE(list.sameAs(0, again, 1)) << "a new version of the texture";
  auto moved = good;
  moved[0].position.x = std::nextafter(moved[0].position.x, 100.0f);
  again.addQuads(DrawKind::picture, {0, 0, 100, 100}, {255, 255, 255, 255}, nullptr, moved.data(),
                 4, 1);
  DrawList one;
  one.addQuads(DrawKind::picture, {0, 0, 100, 100}, {255, 255, 255, 255}, nullptr, good.data(), 4,
               1);
  EXPECT_FALSE(one.sameAs(0, again, 2)) << "a corner moved by the least step";
}

}  // namespace
