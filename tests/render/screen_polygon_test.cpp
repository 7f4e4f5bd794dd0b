#include "platform/render/screen_polygon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace tv;

namespace {

// A w x h rectangle at (x, y), texture coordinates from (0, 0) at its first corner to (1, 1).
ScreenQuad rectQuad(float x, float y, float w, float h) {
  return {ScreenVertex{{x, y + h}, {0, 1}}, ScreenVertex{{x, y}, {0, 0}},
          ScreenVertex{{x + w, y}, {1, 0}}, ScreenVertex{{x + w, y + h}, {1, 1}}};
}

// The quad turned by deg about (cx, cy).
ScreenQuad turned(ScreenQuad q, float deg, float cx, float cy) {
  const float a = deg * 3.14159274f / 180.0f, c = std::cos(a), s = std::sin(a);
  for (ScreenVertex& v : q) {
    const float x = v.position.x - cx, y = v.position.y - cy;
    v.position = {cx + x * c - y * s, cy + x * s + y * c};
  }
  return q;
}

double area(const ScreenPolygon& p) {
  double a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 u = p[i].position, v = p[(i + 1) % p.size()].position;
    a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
  }
  return std::abs(a) * 0.5;
}

TEST(ScreenPolygon, ClippingKeepsThePartInsideTheRectangle) {
  struct Case {
    const char* what;
    ScreenQuad quad;
    PixelRect clip;
    int corners;  // -1: any number
    double area;
  } cases[] = {
      {"inside", rectQuad(10, 10, 20, 10), {0, 0, 100, 100}, 4, 200},
      {"outside", rectQuad(200, 10, 20, 10), {0, 0, 100, 100}, 0, 0},
      {"over a corner", rectQuad(90, 90, 20, 20), {0, 0, 100, 100}, 4, 100},
      {"covering", rectQuad(-50, -50, 200, 200), {0, 0, 100, 100}, 4, 10000},
      // A diamond of half-diagonal 10 sqrt 2 about (10, 50); right of x = 15 is a triangle.
      {"a diamond over an edge",
       turned(rectQuad(0, 40, 20, 20), 45, 10, 50),
       {15, 0, 100, 100},
       3,
       std::pow(10 * std::sqrt(2.0) - 5, 2)},
      {"touching an edge only", rectQuad(100, 10, 20, 10), {0, 0, 100, 100}, 0, 0},
      // Half-diagonal 60 sqrt 2 about the clip's centre: the clip less four corner triangles.
      {"a diamond cut on all sides",
       turned(rectQuad(-10, -10, 120, 120), 45, 50, 50),
       {0, 0, 100, 100},
       8,
       10000 - 2 * std::pow(100 - 60 * std::sqrt(2.0), 2)},
  };
  for (const Case& k : cases) {
    const ScreenPolygon p = ScreenPolygon(k.quad).clippedTo(k.clip);
    if (k.corners >= 0) {
      EXPECT_EQ(p.size(), static_cast<size_t>(k.corners)) << k.what;
    }
    EXPECT_NEAR(area(p), k.area, 2e-3) << k.what;
    for (size_t i = 0; i < p.size(); ++i) {
      EXPECT_GE(p[i].position.x, static_cast<float>(k.clip.x0)) << k.what;
      EXPECT_LE(p[i].position.x, static_cast<float>(k.clip.x1)) << k.what;
      EXPECT_GE(p[i].position.y, static_cast<float>(k.clip.y0)) << k.what;
      EXPECT_LE(p[i].position.y, static_cast<float>(k.clip.y1)) << k.what;
    }
  }
}

TEST(ScreenPolygon, CutCornersCarryTheTextureCoordinatesOfTheirPlace) {
  // 200 pixels over u 0..1: u = (x + 50) / 200 wherever the cut lands.
  const ScreenPolygon p = ScreenPolygon(rectQuad(-50, -50, 200, 200)).clippedTo({0, 0, 100, 100});
  ASSERT_EQ(p.size(), 4u);
  for (size_t i = 0; i < p.size(); ++i) {
    EXPECT_NEAR(p[i].uv.x, (p[i].position.x + 50) / 200, 1e-6);
    EXPECT_NEAR(p[i].uv.y, (p[i].position.y + 50) / 200, 1e-6);
  }
}

TEST(ScreenPolygon, FarCornersAreCutWithoutLosingTheVisiblePart) {
  // A picture zoomed far past the screen, turned a little: what shows still fills the clip.
  const ScreenQuad q = turned(rectQuad(-4e5f, -4e5f, 8e5f, 8e5f), 10, 50, 50);
  const ScreenPolygon p = ScreenPolygon(q).clippedTo({0, 0, 100, 100});
  EXPECT_NEAR(area(p), 10000, 1);
}

TEST(ScreenPolygon, CornersThatAreNotNumbersGiveNothing) {
  ScreenQuad q = rectQuad(10, 10, 20, 20);
  q[2].position.x = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(ScreenPolygon(q).empty());
  EXPECT_TRUE(ScreenPolygon(q).clippedTo({0, 0, 100, 100}).empty());
  q = rectQuad(10, 10, 20, 20);
  q[1].uv.y = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(ScreenPolygon(q).clippedTo({0, 0, 100, 100}).empty());
}

TEST(ScreenPolygon, TilesShareTheirCutCornersExactly) {
  // Neighbouring tiles of one turned quad must round their shared corners alike, else the
  // rasteriser leaves cracks (or double-blended seams) along the tile edges.
  const ScreenQuad q = turned(rectQuad(13.45f, 54.05f, 173.1f, 91.9f), 33, 100, 100);
  constexpr int kTile = 37;
  double total = 0;
  for (int ty = 0; ty < 222; ty += kTile) {
    for (int tx = 0; tx < 222; tx += kTile) {
      const ScreenPolygon a = ScreenPolygon(q).clippedTo({tx, ty, tx + kTile, ty + kTile});
      total += area(a);
      const ScreenPolygon right =
          ScreenPolygon(q).clippedTo({tx + kTile, ty, tx + 2 * kTile, ty + kTile});
      const ScreenPolygon below =
          ScreenPolygon(q).clippedTo({tx, ty + kTile, tx + kTile, ty + 2 * kTile});
      // Corners of a on its right edge are corners of the tile to the right, and so on.
      auto onEdge = [](const ScreenPolygon& p, int axis, float at) {
        std::vector<Vec2> out;
        for (size_t i = 0; i < p.size(); ++i)
          if ((axis == 0 ? p[i].position.x : p[i].position.y) == at) out.push_back(p[i].position);
        return out;
      };
      auto sameSet = [](std::vector<Vec2> u, std::vector<Vec2> v) {
        auto less = [](Vec2 l, Vec2 r) { return l.x < r.x || (l.x == r.x && l.y < r.y); };
        std::sort(u.begin(), u.end(), less);
        std::sort(v.begin(), v.end(), less);
        if (u.size() != v.size()) return false;
        for (size_t i = 0; i < u.size(); ++i)
          if (u[i].x != v[i].x || u[i].y != v[i].y) return false;
        return true;
      };
      const float xr = static_cast<float>(tx + kTile), yb = static_cast<float>(ty + kTile);
      if (!a.empty() && !right.empty()) {
        EXPECT_TRUE(sameSet(onEdge(a, 0, xr), onEdge(right, 0, xr))) << tx << "," << ty;
      }
      if (!a.empty() && !below.empty()) {
        EXPECT_TRUE(sameSet(onEdge(a, 1, yb), onEdge(below, 1, yb))) << tx << "," << ty;
      }
    }
  }
  EXPECT_NEAR(total, 173.1 * 91.9, 0.05);
}

TEST(ScreenPolygon, RoundingMovesCornersToWholePixelsAndDropsWhatCollapses) {
  const ScreenPolygon p = ScreenPolygon(rectQuad(10.4f, 10.6f, 20.2f, 9.8f)).rounded();
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p.bounds(), (PixelRect{10, 11, 31, 20}));
  // A sliver thinner than half a pixel becomes a line: nothing to fill.
  EXPECT_TRUE(ScreenPolygon(rectQuad(10.1f, 10, 0.2f, 30)).rounded().empty());
}

}  // namespace
