#include "platform/render/upright_copy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tv;

namespace {

// A sprite's corners as the device makes them: lower left, upper left, upper right, lower
// right of the picture, placed on a screen whose y runs down; v runs down the texture.
ScreenQuad sprite(float left, float top, float w, float h, float u0 = 0, float v0 = 0, float u1 = 1,
                  float v1 = 1) {
  return {ScreenVertex{{left, top + h}, {u0, v1}}, ScreenVertex{{left, top}, {u0, v0}},
          ScreenVertex{{left + w, top}, {u1, v0}}, ScreenVertex{{left + w, top + h}, {u1, v1}}};
}

ScreenQuad turned(ScreenQuad q, float deg) {
  const float a = deg * 3.14159274f / 180.0f, c = std::cos(a), s = std::sin(a);
  const Vec2 m = (q[0].position + q[2].position) * 0.5f;
  for (ScreenVertex& v : q) {
    const Vec2 d = v.position - m;
    v.position = {m.x + d.x * c - d.y * s, m.y + d.x * s + d.y * c};
  }
  return q;
}

ScreenQuad mirroredX(ScreenQuad q) {
  std::swap(q[0].uv, q[3].uv);
  std::swap(q[1].uv, q[2].uv);
  return q;
}

ScreenQuad mirroredY(ScreenQuad q) {
  std::swap(q[0].uv, q[1].uv);
  std::swap(q[2].uv, q[3].uv);
  return q;
}

constexpr PixelRect kScreen{0, 0, 200, 100};

TEST(UprightCopy, UprightQuadsBecomeCopiesOfTheirTexels) {
  struct Case {
    const char* what;
    ScreenQuad quad;
    int texW, texH;
    PixelRect dst, src;
    bool flipX, flipY;
  } cases[] = {
      {"one to one",
       sprite(10, 20, 30, 40),
       30,
       40,
       {10, 20, 40, 60},
       {0, 0, 30, 40},
       false,
       false},
      // Off the pixel grid at one texel a pixel: moved to the nearest pixel, never stretched.
      {"between pixels",
       sprite(10.6f, 20.4f, 30, 40),
       30,
       40,
       {11, 20, 41, 60},
       {0, 0, 30, 40},
       false,
       false},
      {"almost one to one",
       sprite(10.2f, 20, 30.7f, 40),
       30,
       40,
       {10, 20, 40, 60},
       {0, 0, 30, 40},
       false,
       false},
      {"twice as large",
       sprite(10.2f, 20, 60, 80),
       30,
       40,
       {10, 20, 70, 100},
       {0, 0, 30, 40},
       false,
       false},
      {"part of an atlas",
       sprite(5, 5, 8, 10, 0.25f, 0.5f, 0.5f, 1),
       32,
       20,
       {5, 5, 13, 15},
       {8, 10, 16, 20},
       false,
       false},
      {"mirrored",
       mirroredX(sprite(10, 20, 30, 40)),
       30,
       40,
       {10, 20, 40, 60},
       {0, 0, 30, 40},
       true,
       false},
      {"upside down",
       mirroredY(sprite(10, 20, 30, 40)),
       30,
       40,
       {10, 20, 40, 60},
       {0, 0, 30, 40},
       false,
       true},
      {"half a turn",
       turned(sprite(10, 20, 30, 40), 180),
       30,
       40,
       {10, 20, 40, 60},
       {0, 0, 30, 40},
       true,
       true},
      {"turned by a hair",
       turned(sprite(10, 20, 100, 40), 0.1f),
       100,
       40,
       {10, 20, 110, 60},
       {0, 0, 100, 40},
       false,
       false},
  };
  for (const Case& k : cases) {
    const auto c = uprightCopy(k.quad, k.texW, k.texH, kScreen);
    ASSERT_TRUE(c) << k.what;
    EXPECT_EQ(c->dst, k.dst) << k.what;
    EXPECT_EQ(c->src, k.src) << k.what;
    EXPECT_EQ(c->flipX, k.flipX) << k.what;
    EXPECT_EQ(c->flipY, k.flipY) << k.what;
  }
}

TEST(UprightCopy, TurnedOrShearedQuadsAreNotCopies) {
  struct Case {
    const char* what;
    ScreenQuad quad;
  } cases[] = {
      {"a quarter turn", turned(sprite(10, 20, 30, 40), 90)},
      {"three quarters", turned(sprite(10, 20, 30, 40), 270)},
      {"turned", turned(sprite(10, 20, 30, 40), 5)},
      {"sheared",
       [] {
         ScreenQuad q = sprite(10, 20, 30, 40);
         q[1].position.x += 6;
         q[2].position.x += 6;
         return q;
       }()},
      // Upright on screen, but the texture runs down where the screen runs across.
      {"transposed texture",
       [] {
         ScreenQuad q = sprite(10, 20, 30, 40);
         std::swap(q[1].uv, q[3].uv);
         return q;
       }()},
  };
  for (const Case& k : cases) EXPECT_FALSE(uprightCopy(k.quad, 30, 40, kScreen)) << k.what;
}

TEST(UprightCopy, ClippedCopiesKeepOnlyTheTexelsThatShow) {
  struct Case {
    const char* what;
    ScreenQuad quad;
    int texW, texH;
    PixelRect dst, src;
  } cases[] = {
      // 15 texels hang off the left at one a pixel.
      {"over the left edge", sprite(-15, 10, 30, 20), 30, 20, {0, 10, 15, 30}, {15, 0, 30, 20}},
      {"over the bottom edge", sprite(10, 90, 30, 20), 30, 20, {10, 90, 40, 100}, {0, 0, 30, 10}},
      // 10 pixels a texel; the clip cuts at pixel 0 inside texel 3 (pixels -5..5): the copy
      // starts with that whole texel.
      {"stretched over the edge", sprite(-35, 0, 100, 10), 10, 1, {-5, 0, 65, 10}, {3, 0, 10, 1}},
      // Mirrored: the half that shows is the texture's left half.
      {"mirrored over the edge",
       mirroredX(sprite(-15, 10, 30, 20)),
       30,
       20,
       {0, 10, 15, 30},
       {0, 0, 15, 20}},
  };
  for (const Case& k : cases) {
    const auto c = uprightCopy(k.quad, k.texW, k.texH, kScreen);
    ASSERT_TRUE(c) << k.what;
    EXPECT_EQ(c->dst, k.dst) << k.what;
    EXPECT_EQ(c->src, k.src) << k.what;
  }
}

TEST(UprightCopy, NothingShowsOutsideTheClipOrWithoutArea) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const ScreenQuad cases[] = {
      sprite(300, 10, 30, 20),                   // beside the screen
      sprite(10, 10, 0, 20),                     // no width
      sprite(10, 10, 30, 20, 0.5f, 0, 0.5f, 1),  // no texels
      sprite(nan, 10, 30, 20),                   // not a number
  };
  for (const ScreenQuad& q : cases) {
    const auto c = uprightCopy(q, 30, 20, kScreen);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->dst.empty());
  }
}

TEST(UprightCopy, AFewTexelsStretchedFarPastTheClipAreLeftToTriangles) {
  // Two texels over 100000 pixels: a copy would scale the whole of it first.
  EXPECT_FALSE(uprightCopy(sprite(-50000, 0, 100000, 50), 2, 1, kScreen));
  // The same picture within reach of the screen is a copy.
  EXPECT_TRUE(uprightCopy(sprite(-100, 0, 400, 50), 2, 1, kScreen));
}

TEST(UprightCopy, PlainRectanglesRoundToWholePixelsAndClip) {
  EXPECT_EQ(uprightRect(sprite(10.4f, 20.6f, 30, 9.8f), kScreen), (PixelRect{10, 21, 40, 30}));
  EXPECT_EQ(uprightRect(sprite(-10, 90, 30, 20), kScreen), (PixelRect{0, 90, 20, 100}));
  EXPECT_TRUE(uprightRect(sprite(300, 90, 30, 20), kScreen)->empty());
  EXPECT_FALSE(uprightRect(turned(sprite(10, 20, 30, 40), 30), kScreen));
}

}  // namespace
