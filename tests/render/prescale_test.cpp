// Pictures drawn in software from copies resampled to their drawn size: which quads are,
// how a shrunk picture averages its texels, and the copies' budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/pixman_prescaled.h"
#include "platform/render/quad_mapping.h"
#include "render_fixture.h"

using namespace tv;

namespace {

// An upright quad of a w x h texture drawn sx x sy times its size at (10, 10), or turned.
std::array<DrawVertex, 4> scaledQuad(int w, int h, float sx, float sy, float degrees = 0) {
  const float a = degrees * 3.14159274f / 180.0f, c = std::cos(a), s = std::sin(a);
  const float hw = static_cast<float>(w) * sx / 2, hh = static_cast<float>(h) * sy / 2;
  const Vec2 local[4] = {{-hw, hh}, {-hw, -hh}, {hw, -hh}, {hw, hh}};
  const Vec2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  std::array<DrawVertex, 4> q;
  for (int i = 0; i < 4; ++i)
    q[i] = {{500 + local[i].x * c - local[i].y * s, 500 + local[i].x * s + local[i].y * c}, uv[i]};
  return q;
}

TEST(Prescale, UprightQuadsAreDrawnAtAWholeNumberOfPixelsOnWholePixels) {
  struct Case {
    const char* what;
    std::array<DrawVertex, 4> q;
    int width, height, halvings;  // width 0: drawn as it is
    PixelRect onScreen;
  } cases[] = {
      {"one to one", scaledQuad(200, 100, 1, 1), 0, 0, 0, {}},
      {"magnified", scaledQuad(200, 100, 1.9f, 1.9f), 380, 190, 0, {310, 405, 690, 595}},
      {"shrunk to a quarter", scaledQuad(200, 100, 0.25f, 0.25f), 50, 25, 1, {475, 488, 525, 513}},
      {"mirrored and magnified",
       scaledQuad(200, 100, -1.5f, 1.5f),
       300,
       150,
       0,
       {350, 425, 650, 575}},
      {"a quarter turned and stretched",
       scaledQuad(200, 100, 2, 1, 90),
       400,
       100,
       0,
       {450, 300, 550, 700}},
      {"turned", scaledQuad(200, 100, 2, 2, 30), 0, 0, 0, {}},
      {"far too large", scaledQuad(200, 100, 300, 300), 0, 0, 0, {}},
  };
  for (const Case& k : cases) {
    const auto d = drawnSize(k.q.data(), 200, 100);
    if (k.width == 0) {
      EXPECT_FALSE(d) << k.what;
      continue;
    }
    ASSERT_TRUE(d) << k.what;
    EXPECT_EQ(d->texels, (PixelRect{0, 0, 200, 100})) << k.what;
    EXPECT_EQ(d->width, k.width) << k.what;
    EXPECT_EQ(d->height, k.height) << k.what;
    EXPECT_EQ(d->halvings, k.halvings) << k.what;
    EXPECT_EQ(coveredPixels(d->quad.data(), {0, 0, 1000, 1000}), k.onScreen) << k.what;
    // A copy of that size is drawn one texel a pixel, turned and mirrored as the quad was.
    const auto copy = mapQuad(d->quad.data(), d->width, d->height);
    ASSERT_TRUE(copy) << k.what;
    EXPECT_TRUE(copy->oneToOne) << k.what;
    const auto was = mapQuad(k.q.data(), 200, 100);
    EXPECT_EQ(copy->toTarget.a < 0, was->toTarget.a < 0) << k.what;
    EXPECT_EQ(copy->toTarget.c < 0, was->toTarget.c < 0) << k.what;
  }
}

TEST(Prescale, CopiesAreKeptWithinTheBudgetLeastRecentlyUsedFirstOut) {
  WorkerPool pool(0);
  PixmanPrescaled copies;
  PixmanPicture picture;
  picture.width = picture.height = 512;
  picture.pixels.assign(512 * 512, 0xff336699u);
  // 2048 x 2048 copies of 16 MB each: four fit the budget.
  for (uint64_t s = 1; s <= 5; ++s) {
    picture.serial = s;
    const PixmanPicture* copy = copies.resized(picture, 2048, 2048, pool);
    if (s == 5) {
      EXPECT_FALSE(copy) << "all four kept ones were drawn from in this frame";
      continue;
    }
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width, 2048);
    EXPECT_EQ(copy->pixels[2048 * 1000 + 1000], 0xff336699u);
  }
  EXPECT_EQ(copies.resizedCount(), 4u);
  copies.endFrame();
  // Next frame the first is drawn from again; a new one pushes out the second.
  picture.serial = 1;
  EXPECT_TRUE(copies.resized(picture, 2048, 2048, pool));
  picture.serial = 6;
  EXPECT_TRUE(copies.resized(picture, 2048, 2048, pool));
  EXPECT_EQ(copies.resizedCount(), 4u);
  picture.serial = 1;
  EXPECT_TRUE(copies.resized(picture, 2048, 2048, pool));
}

// With a kept copy or beyond the budget (drawn from the picture itself), the same pixels.
struct BudgetDrawing : tvtest::RenderFixture {
  void SetUp() override { setUpScreen(1080, 1920, 9.6f); }
};

TEST_F(BudgetDrawing, AMagnifiedPictureShowsTheSamePixelsWithOrWithoutAKeptCopy) {
  auto picture = [](uint8_t seed) {
    auto t = std::make_shared<Texture2D>(300, 500);
    for (int y = 0; y < 500; ++y)
      for (int x = 0; x < 300; ++x)
        t->setPixel32(x, y, {uint8_t(x * 7 + seed), uint8_t(y * 3), uint8_t(x ^ y), 255});
    t->apply();
    return t;
  };
  // Ten full-screen copies of 8 MB: the last ones drawn find the budget full.
  for (int i = 0; i < 10; ++i) {
    SpriteRenderer* r = sprite("layer", picture(static_cast<uint8_t>(i * 20)),
                               {0.013f, -0.021f, static_cast<float>(10 - i)});
    r->setSprite(Sprite::fromTexture(r->sprite()->texture(), 100));
    r->transform().setLocalScale({3.6f, 3.84f, 1});
  }
  const TexturePtr crowded = frame();
  struct Alone : tvtest::RenderFixture {
    void TestBody() override {}
  } alone;
  alone.setUpScreen(1080, 1920, 9.6f);
  SpriteRenderer* top = alone.sprite("top", picture(180), {0.013f, -0.021f, 1});
  top->setSprite(Sprite::fromTexture(top->sprite()->texture(), 100));
  top->transform().setLocalScale({3.6f, 3.84f, 1});
  const TexturePtr single = alone.frame();
  ASSERT_TRUE(crowded && single);
  int off = 0;
  for (size_t i = 0; i < static_cast<size_t>(1080 * 1920); ++i) {
    const Color32 a = crowded->data()[i], b = single->data()[i];
    off += !(a == b);
  }
  EXPECT_EQ(off, 0);
}

// A black texel in every four drawn at a quarter of the size: each pixel the average of the
// four texels it covers, not the two white ones bilinear filtering would land between.
struct ShrunkDrawing : tvtest::RenderFixture {};

TEST_F(ShrunkDrawing, AShrunkPictureAveragesItsTexels) {
  auto stripes = std::make_shared<Texture2D>(400, 400);
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      stripes->setPixel32(x, y, x % 4 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
  stripes->apply();
  // 400 texels at 10 a unit over a 100-pixel screen of 10 pixels a unit, shrunk to a quarter.
  SpriteRenderer* r = sprite("stripes", stripes, {0, 0, 0});
  r->transform().setLocalScale({0.25f, 0.25f, 1});
  const TexturePtr shot = frame();
  for (int x = 10; x < 90; ++x) {
    const Color32 c = shot->getPixel32(x, 50);
    EXPECT_NEAR(c.r, 191, 4) << "at " << x;
  }
}

}  // namespace
