/*
 * Checks that a sprite's corners, texture coordinates and bounds follow from its pixel rect, pivot
 * and scale, and how unusable input is handled.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/sprite.h"

using namespace tv;

namespace {

TEST(Sprite, VerticesAreRelativeToThePivotInUnits) {
  auto tex = std::make_shared<Texture2D>(400, 200);
  auto s = Sprite::create(tex, {100, 0, 200, 100}, {0.25f, 0.5f}, 100);
  ASSERT_TRUE(s);
  // (pixel - pivot * rect) / ppu, corners lower left, upper left, upper right, lower right.
  EXPECT_EQ(s->vertices()[0], (Vec2{-0.5f, -0.5f}));
  EXPECT_EQ(s->vertices()[1], (Vec2{-0.5f, 0.5f}));
  EXPECT_EQ(s->vertices()[2], (Vec2{1.5f, 0.5f}));
  EXPECT_EQ(s->vertices()[3], (Vec2{1.5f, -0.5f}));
  // The rect's edges over the texture size: 100/400 = 0.25 left, 300/400 = 0.75 right, 100/200 =
  // 0.5 top.
  EXPECT_EQ(s->uv()[0], (Vec2{0.25f, 0}));
  EXPECT_EQ(s->uv()[2], (Vec2{0.75f, 0.5f}));
  const Bounds b = s->bounds();
  // Measured from the pivot, so an off-centre pivot shifts it: (-0.5 + 1.5) / 2 = 0.5.
  EXPECT_EQ(b.center, (Vec3{0.5f, 0, 0}));
  EXPECT_EQ(b.extents, (Vec3{1, 0.5f, 0}));
}

TEST(Sprite, FromTextureIsCentredAtHundredPixelsPerUnit) {
  auto s = Sprite::fromTexture(std::make_shared<Texture2D>(300, 150));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->pixelsPerUnit(), 100.0f);
  EXPECT_EQ(s->vertices()[0], (Vec2{-1.5f, -0.75f}));
  EXPECT_EQ(s->uv()[2], (Vec2{1, 1}));
}

TEST(Sprite, BadInputIsContained) {
  setLogQuiet(true);
  EXPECT_EQ(Sprite::fromTexture(nullptr), nullptr);
  auto tex = std::make_shared<Texture2D>(10, 10);
  auto s = Sprite::create(tex, {5, 5, 20, 20}, {0, 0}, 0);
  ASSERT_TRUE(s);
  // Cut to the 10 x 10 texture: from 5, only 5 pixels remain each way.
  EXPECT_EQ(s->rect(), (Rect{5, 5, 5, 5}));
  // A scale of 0 cannot divide, so the default replaces it.
  EXPECT_EQ(s->pixelsPerUnit(), 100.0f);
  setLogQuiet(false);
}

}  // namespace
