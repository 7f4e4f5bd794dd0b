#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/render/fonts.h"
#include "render_fixture.h"

using namespace tv;

namespace {

struct Text : tvtest::RenderFixture {
  Fonts fonts;
  void SetUp() override {
    // 400 x 200 pixels at 20 pixels per unit.
    setUpScreen(400, 200, 5.0f);
    const auto err = fonts.load();
    ASSERT_FALSE(err) << *err;
    world.provide<Fonts>(&fonts);
  }

  TextLabel* label(const std::string& text, float size = 2.0f) {
    auto* l = world.createObject("label")->addComponent<TextLabel>();
    l->setText(text);
    l->setCharacterSize(size);
    l->setColor({1, 1, 1, 1});
    return l;
  }

  // Pixels brighter than the black background, and the box around them (screen pixels).
  struct Ink {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  };
  Ink ink() {
    const TexturePtr shot = frame();
    Ink k;
    for (int y = 0; y < shot->height(); ++y)
      for (int x = 0; x < shot->width(); ++x) {
        if (shot->getPixel32(x, y).r < 64) continue;
        ++k.count;
        k.x0 = std::min(k.x0, x);
        k.x1 = std::max(k.x1, x);
        k.y0 = std::min(k.y0, y);
        k.y1 = std::max(k.y1, y);
      }
    return k;
  }
};

const char* const kLabels[] = {"Choose a photo", "Chọn ảnh", "写真を選ぶ", "Pilih foto"};

TEST_F(Text, EveryLanguageDrawsInsideItsBounds) {
  for (const char* s : kLabels) {
    TextLabel* l = label(s);
    const Ink k = ink();
    EXPECT_GT(k.count, 100) << s;
    // The laid-out box, on screen, holds all the ink (allowing a pixel of antialiasing).
    const Bounds b = l->worldBounds();
    const Vec3 lo = camera->worldToScreenPoint(b.min()), hi = camera->worldToScreenPoint(b.max());
    EXPECT_GE(k.x0, lo.x - 1) << s;
    EXPECT_LE(k.x1, hi.x + 1) << s;
    EXPECT_GE(k.y0, lo.y - 1) << s;
    EXPECT_LE(k.y1, hi.y + 1) << s;
    // Centred on the object by default.
    EXPECT_NEAR((k.x0 + k.x1) * 0.5f, 200, 4) << s;
    world.destroy(&l->gameObject());
    world.runFrame(1.0f / 60.0f);
  }
}

TEST_F(Text, VietnameseMarksAddInk) {
  TextLabel* l = label("Chon anh");
  const Ink plain = ink();
  l->setText("Chọn ảnh");
  const Ink marked = ink();
  EXPECT_GT(marked.count, plain.count + 10);
  // The dot below and the hook above reach past the plain letters.
  EXPECT_LT(marked.y0, plain.y0);
  EXPECT_GT(marked.y1, plain.y1);
}

TEST_F(Text, LineHeightIsTheCharacterSizeAndAnchorsPlaceTheBlock) {
  TextLabel* l = label("Ag\nAg", 1.5f);
  l->setAnchor(TextAnchor::lowerLeft);
  const Bounds b = l->worldBounds();
  EXPECT_NEAR(b.size().y, 3.0f, 1e-4f);
  EXPECT_NEAR(b.min().x, 0, 1e-4f);
  EXPECT_NEAR(b.min().y, 0, 1e-4f);
  l->setAnchor(TextAnchor::upperRight);
  const Bounds ur = l->worldBounds();
  EXPECT_NEAR(ur.max().x, 0, 1e-4f);
  EXPECT_NEAR(ur.max().y, 0, 1e-4f);
  const Ink k = ink();
  EXPECT_LE(k.x1, 201);
  EXPECT_LE(k.y1, 101);
  EXPECT_GT(k.count, 50);
}

TEST_F(Text, GlyphCoverage) {
  for (const char* s : kLabels) EXPECT_TRUE(fonts.hasGlyphs(s)) << s;
  EXPECT_TRUE(fonts.hasGlyphs("Ngôn ngữ\nTiếng Việt"));
  EXPECT_TRUE(fonts.hasGlyphs("\xEF\x80\x82", FontFace::icons));  // U+F002, the search icon
  EXPECT_FALSE(fonts.hasGlyphs("a\xF0\x9F\xA7\xBF"));             // U+1F9FF: no font has it
  EXPECT_FALSE(fonts.hasGlyphs("bad \xC3"));                      // cut-off UTF-8
}

TEST_F(Text, IconsDraw) {
  TextLabel* l = label("\xEF\x80\x82");
  l->setFace(FontFace::icons);
  EXPECT_GT(ink().count, 50);
}

TEST_F(Text, GlyphsAreRasterisedOncePerSize) {
  TextLabel* l = label("Chọn ảnh");
  frame();
  const uint64_t uploads = device->uploads().uploadCount();
  frame();
  EXPECT_EQ(device->uploads().uploadCount(), uploads);
  l->setText("ảnh Chọn");  // the same glyphs again
  frame();
  EXPECT_EQ(device->uploads().uploadCount(), uploads);
}

TEST(Fonts, MissingFileNamesTheFileAndThePackage) {
  Fonts fonts;
  FontPaths paths;
  paths.fallback = {"/nonexistent/DejaVuSans.ttf", 0, "fonts-dejavu-core"};
  const auto err = fonts.load(paths);
  ASSERT_TRUE(err);
  EXPECT_NE(err->find("/nonexistent/DejaVuSans.ttf"), std::string::npos) << *err;
  EXPECT_NE(err->find("fonts-dejavu-core"), std::string::npos) << *err;
  EXPECT_FALSE(fonts.loaded());
  EXPECT_FALSE(fonts.hasGlyphs("a"));
  EXPECT_TRUE(fonts.layout("a", FontFace::text, false, 20, TextAnchor::middleCenter).quads.empty());
}

}  // namespace

namespace {

TEST(Fonts, RendersAnIconIntoATexture) {
  tv::Fonts fonts;
  ASSERT_FALSE(fonts.load());
  const tv::TexturePtr icon =
      fonts.renderToTexture("\xEF\x80\x8D", tv::FontFace::icons, false, 64, {1, 0, 0, 1});
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->height(), fonts.lineSkip(tv::FontFace::icons, false, 64));
  int opaque = 0, clear = 0;
  for (const tv::Color32& c : icon->getPixels32()) {
    if (c.a == 255) ++opaque;
    if (c.a == 0) ++clear;
    if (c.a > 0) {
      EXPECT_EQ(c.r, 255);
    }
  }
  EXPECT_GT(opaque, 500);  // the cross is drawn solid
  EXPECT_GT(clear, 500);   // around it stays transparent
  EXPECT_EQ(fonts.renderToTexture("", tv::FontFace::text, false, 20, {1, 1, 1, 1}), nullptr);
}

}  // namespace
