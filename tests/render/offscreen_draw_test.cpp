// Pictures drawn offscreen from recorded cameras: the same picture as the screen shows, at
// any size, with fine detail and soft mask edges kept.
#include "platform/render/offscreen_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/log.h"
#include "platform/render/fonts.h"
#include "platform/render/material.h"
#include "render_fixture.h"

using namespace tv;

namespace {

struct Offscreen : tvtest::RenderFixture {
  // A 240 x 320 screen at 32 pixels per unit.
  void SetUp() override { setUpScreen(240, 320, 5.0f); }

  // A white label 0.8 units high, the fonts provided.
  TextLabel* label(const std::string& text) {
    EXPECT_FALSE(fonts.load());
    world.provide<Fonts>(&fonts);
    TextLabel* t = world.createObject("text")->addComponent<TextLabel>();
    t->setCharacterSize(0.8f);
    t->setColor({1, 1, 1, 1});
    t->setText(text);
    return t;
  }

  OffscreenFrame record(int w, int h, Rect area = {0, 0, 240, 320},
                        const PictureSource& source = {}) {
    const Camera* cams[] = {camera};
    return device->recordOffscreen(world, cams, area, w, h, source);
  }

  // Mean absolute difference of the colour channels.
  static double difference(const Texture2D& a, const Texture2D& b) {
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) {
        const Color32 p = a.getPixel32(x, y), q = b.getPixel32(x, y);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      }
    return sum / (3.0 * a.width() * a.height());
  }

  Fonts fonts;
};

TexturePtr checks(int w, int h, int cell) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t v = ((x / cell + y / cell) % 2) ? 255 : 0;
      t->setPixel32(x, y, {v, v, v, 255});
    }
  return t;
}

TEST_F(Offscreen, AtTheScreensSizeItIsThePictureTheScreenShows) {
  camera->setClearColor(Color{0.2f, 0.3f, 0.4f, 1});
  SpriteRenderer* a = sprite("a", checks(60, 40, 10), {-1, 1, 0});
  a->transform().setRotationZ(30);
  SpriteRenderer* b = sprite("b", tvtest::solidTexture(50, 50, {250, 200, 20, 255}), {1, -1, -1});
  b->setColor({1, 1, 1, 0.5f});
  b->transform().setLocalScale({-1.5f, 1, 1});
  label("Tarvik")->transform().setLocalPosition({0, -3, -2});
  const TexturePtr screen = frame();
  const TexturePtr drawn = drawOffscreen(record(240, 320, {0, 0, 240, 320}));
  ASSERT_TRUE(screen && drawn);
  // Filtering and text setting differ a little between the two; the pictures agree.
  EXPECT_LT(difference(*screen, *drawn), 4.0);
  const Color32 clearDrawn = drawn->getPixel32(5, 5), clearShown = screen->getPixel32(5, 5);
  EXPECT_NEAR(clearDrawn.g, clearShown.g, 1);  // the clear colour
  EXPECT_NEAR(clearDrawn.b, clearShown.b, 1);
}

TEST_F(Offscreen, TextKeepsTheGlyphsItWasRecordedWithWhileThePagesChange) {
  camera->setClearColor(Color{0, 0, 0, 1});
  // Glyphs set earlier take the start of the page, so the recorded ones lie further in.
  TextLabel* t = label("ABCDEFGHIJKLMNOPQRSUVWXYZ");
  frame();
  t->setText("tarvik bonsai");
  const TexturePtr screen = frame();
  const OffscreenFrame recorded = record(240, 320);
  // More glyphs of the same size go onto the pages the recording drew from.
  t->setText("Xin chào, bonsai! 0123456789 Tarvik");
  frame();
  const TexturePtr drawn = drawOffscreen(recorded);
  ASSERT_TRUE(screen && drawn);
  // The line's band, about 26 pixels tall at the screen's middle.
  double diff = 0;
  int ink = 0;
  for (int y = 140; y < 180; ++y)
    for (int x = 0; x < 240; ++x) {
      const int a = screen->getPixel32(x, y).r, b = drawn->getPixel32(x, y).r;
      diff += std::abs(a - b);
      ink += a > 128;
    }
  EXPECT_GT(ink, 200) << "the text is on the screen";
  EXPECT_LT(diff / (40.0 * 240.0), 2.0) << "and the same in the recorded frame";
}

// Drawn at another size, or with masked pictures beside it, the frame is made again from
// the recording: its text is drawn from the same glyphs.
TEST_F(Offscreen, TextIsDrawnAtEverySize) {
  camera->setClearColor(Color{0, 0, 0, 1});
  label("Tarvik");
  const OffscreenFrame recorded = record(240, 320);
  for (const float scale : {1.0f, 0.5f, 2.0f}) {
    SCOPED_TRACE(scale);
    const TexturePtr drawn = drawOffscreen(recorded, scale);
    ASSERT_TRUE(drawn);
    // The line's band at the middle, about 26 pixels tall at the recorded size.
    const int y0 = static_cast<int>(140 * scale), y1 = static_cast<int>(180 * scale);
    int ink = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < drawn->width(); ++x) ink += drawn->getPixel32(x, y).r > 128;
    EXPECT_GT(ink, static_cast<int>(150 * scale * scale));
  }
}

TEST_F(Offscreen, AnAreaOfTheScreenFillsTheTargetAtAnySize) {
  camera->setClearColor(Color{0, 0, 0, 1});
  // 40 screen pixels square (32 a unit), centred 80 pixels from the left.
  sprite("red", tvtest::solidTexture(40, 40, kRed), {-1.25f, 0, 0})
      ->transform()
      .setLocalScale({0.3125f, 0.3125f, 1});
  // The left half of the screen, drawn four times as large.
  const TexturePtr drawn = drawOffscreen(record(480, 1280, {0, 0, 120, 320}));
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->width(), 480);
  EXPECT_EQ(drawn->height(), 1280);
  // The square is 40 screen pixels wide around x = 80: 160 target pixels around 320.
  EXPECT_EQ(drawn->getPixel32(320, 640), kRed);
  EXPECT_EQ(drawn->getPixel32(320 - 75, 640), kRed);
  EXPECT_EQ(drawn->getPixel32(320 - 85, 640), kBlack);
  EXPECT_EQ(drawn->getPixel32(320, 640 + 85), kBlack);
  // Half the size draws the same picture at half the size.
  const TexturePtr half = drawOffscreen(record(480, 1280, {0, 0, 120, 320}), 0.5f);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width(), 240);
  EXPECT_EQ(half->getPixel32(160, 320), kRed);
  EXPECT_EQ(half->getPixel32(160 - 45, 320), kBlack);
}

TEST_F(Offscreen, FineChecksKeepTheirContrastWhenDrawnAtTheirOwnDensity) {
  // A photo of 4-pixel checks, 1024 texels across the screen's 240 pixels, drawn where a
  // texel is a pixel: every check stays black or white, in its place.
  camera->setClearColor(Color{0.5f, 0.5f, 0.5f, 1});
  SpriteRenderer* photo = sprite("photo", checks(1024, 1024, 4), {0, 0, 0});
  photo->transform().setLocalScale({240.0f / 1024.0f * 10 / 32, 240.0f / 1024.0f * 10 / 32, 1});
  const TexturePtr drawn = drawOffscreen(record(1024, 1024, {0, 40, 240, 240}));
  ASSERT_TRUE(drawn);
  int wrong = 0;
  for (int y = 2; y < 1024; y += 4)
    for (int x = 0; x < 1024; ++x)
      wrong += std::abs(drawn->getPixel32(x, y).r - ((x / 4 + y / 4) % 2 ? 255 : 0)) > 8;
  EXPECT_EQ(wrong, 0);
}

TEST_F(Offscreen, AnErasedEdgeStaysSoftAndSmoothWhenDrawnLarge) {
  camera->setClearColor(Color{0, 0, 0, 1});
  SpriteRenderer* layer =
      sprite("layer", tvtest::solidTexture(64, 64, {255, 255, 255, 255}), {0, 0, 0});
  // A 64-texel mask whose right half is rubbed out with an edge about 8 texels soft.
  auto mask = std::make_shared<Texture2D>(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      mask->setPixel32(x, y, {0, 0, 0, toByte(std::clamp((x - 28) / 8.0f, 0.0f, 1.0f))});
  auto material = std::make_shared<Material>(Shader::spriteMasked);
  material->setTexture(kMaskTex, mask);
  layer->setSharedMaterial(material);
  // The 64-pixel layer shown 20 times as large.
  const TexturePtr drawn = drawOffscreen(record(2400, 3200, {0, 0, 240, 320}));
  ASSERT_TRUE(drawn);
  const int row = 1600;
  int steps = 0, largest = 0;
  for (int x = 1000; x < 1400; ++x) {
    const int d = drawn->getPixel32(x - 1, row).r - drawn->getPixel32(x, row).r;
    EXPECT_GE(d, -1) << x;  // it only fades, from shown to rubbed out
    largest = std::max(largest, d);
    steps += d > 0;
  }
  EXPECT_EQ(drawn->getPixel32(1000, row).r, 255);
  EXPECT_EQ(drawn->getPixel32(1400, row).r, 0);
  // Spread over the 8 soft texels (160 pixels): many small steps, no staircase.
  EXPECT_GT(steps, 100);
  EXPECT_LE(largest, 4);
}

TEST_F(Offscreen, ASharperCopyTakesThePicturesPlace) {
  camera->setClearColor(Color{0, 0, 1, 1});
  const TexturePtr editing = tvtest::solidTexture(8, 8, kGreen);
  SpriteRenderer* photo = sprite("photo", editing, {0, 0, 0});
  photo->transform().setLocalScale({2.5f, 2.5f, 1});  // 64 pixels square in the middle
  const TexturePtr sharp = checks(64, 64, 8);
  const TexturePtr drawn =
      drawOffscreen(record(240, 320, {0, 0, 240, 320},
                           [&](const TexturePtr& t) { return t == editing ? sharp : nullptr; }));
  ASSERT_TRUE(drawn);
  // The copy's checks, a texel a pixel, fill the square the picture would.
  EXPECT_EQ(drawn->getPixel32(88 + 4, 128 + 4), kBlack);
  EXPECT_EQ(drawn->getPixel32(88 + 12, 128 + 4), (Color32{255, 255, 255, 255}));
  EXPECT_EQ(drawn->getPixel32(88 - 4, 160), kBlue);  // outside the square
}

TEST_F(Offscreen, NothingToDrawOrFlatQuadsAreRefusedQuietly) {
  setLogQuiet(true);
  EXPECT_EQ(drawOffscreen(OffscreenFrame{}), nullptr);
  camera->setClearColor(Color{0, 0, 1, 1});
  SpriteRenderer* flat = sprite("flat", tvtest::solidTexture(8, 8, kRed), {0, 0, 0});
  flat->transform().setLocalScale({0, 1, 1});
  SpriteRenderer* far = sprite("far", tvtest::solidTexture(8, 8, kRed), {0, 0, 0});
  far->transform().setLocalPosition({1e30f, 0, 0});
  const TexturePtr drawn = drawOffscreen(record(60, 80));
  ASSERT_TRUE(drawn);
  for (int y = 0; y < 80; y += 7)
    for (int x = 0; x < 60; x += 7) EXPECT_EQ(drawn->getPixel32(x, y), kBlue);
  setLogQuiet(false);
}

}  // namespace
