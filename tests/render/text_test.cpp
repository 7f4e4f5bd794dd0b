#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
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

TEST_F(Text, GlyphsAreRasterisedOncePerSizeOnPagesAsTallAsTheyHold) {
  auto versions = [&](const char* text) {
    const TextLayout l = fonts.layout(text, FontFace::text, false, 40, TextAnchor::middleCenter);
    std::vector<uint64_t> v;
    for (const GlyphPagePtr& p : l.pages) v.push_back(p->version());
    return std::make_pair(l, v);
  };
  const auto [first, before] = versions("Chọn ảnh");
  ASSERT_EQ(first.pages.size(), 1u);
  EXPECT_EQ(versions("ảnh Chọn").second, before) << "the same glyphs again";
  EXPECT_EQ(versions("Chọn ảnh").second, before);
  EXPECT_NE(versions("Chọn ảnh xyz").second, before) << "new glyphs";
  // One byte a pixel, one shelf of glyphs high: a few dozen kilobytes, not megabytes.
  const GlyphPage& page = *first.pages[0];
  EXPECT_EQ(page.bytes(), static_cast<size_t>(page.width()) * static_cast<size_t>(page.height()));
  EXPECT_LE(page.height(), 2 * fonts.lineSkip(FontFace::text, false, 40));
  EXPECT_LE(page.bytes(), size_t{64} << 10);
}

// White text over white: any darker pixel is a fringe from filtering glyphs against
// transparent black.
TEST_F(Text, ScaledOrTurnedTextHasNoDarkFringes) {
  sprite("white", tvtest::solidTexture(8, 8, Color32{255, 255, 255, 255}), {0, 0, 1})
      ->transform()
      .setLocalScale({60, 60, 1});
  struct Case {
    const char* what;
    float scale, rotation;
  } cases[] = {{"scaled up", 1.7f, 0}, {"scaled down", 0.6f, 0}, {"turned", 1, 25}};
  for (const Case& k : cases) {
    TextLabel* l = label("Wg", 1.0f);
    l->transform().setLocalScale({k.scale, k.scale, 1});
    l->transform().setLocalRotationZ(k.rotation);
    const TexturePtr shot = frame();
    int darkest = 255;
    for (const Color32& c : shot->getPixels32()) darkest = std::min<int>(darkest, c.r);
    // SDL's blending rounds down by a few levels; a fringe would be far darker.
    EXPECT_GE(darkest, 248) << k.what;
    world.destroy(&l->gameObject());
  }
}

// Text shown within a few percent of its raster size lands on whole pixels as laid out at
// that size: its ink is the raster's, pixel for pixel, wherever the label sits.
TEST_F(Text, TextNearItsRasterSizeIsDrawnPixelForPixel) {
  const float linePixels = static_cast<float>(fonts.lineSkip(FontFace::text, false, 20)) * 1.03f;
  const int size = fonts.sizeForLineHeight(FontFace::text, false, linePixels);
  const TexturePtr raster =
      fonts.renderToTexture("Hamburg", FontFace::text, false, size, {1, 1, 1, 1});
  ASSERT_TRUE(raster);
  // The box around the ink, and the ink at (x, y) from its lower left.
  struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  };
  auto box = [](const Texture2D& t, auto level) {
    Box b;
    for (int y = 0; y < t.height(); ++y)
      for (int x = 0; x < t.width(); ++x)
        if (level(t.getPixel32(x, y)) > 0) {
          b.x0 = std::min(b.x0, x);
          b.x1 = std::max(b.x1, x);
          b.y0 = std::min(b.y0, y);
          b.y1 = std::max(b.y1, y);
        }
    return b;
  };
  auto alpha = [](Color32 c) { return static_cast<int>(c.a); };
  auto red = [](Color32 c) { return static_cast<int>(c.r); };
  const Box want = box(*raster, alpha);
  for (float offset : {0.0f, 0.013f, 0.025f, 0.037f}) {
    TextLabel* l = label("Hamburg", linePixels / 20.0f);
    l->transform().setLocalPosition({offset, offset * 0.7f, 0});
    const TexturePtr shot = frame();
    const Box got = box(*shot, red);
    ASSERT_EQ(got.x1 - got.x0, want.x1 - want.x0) << offset;
    ASSERT_EQ(got.y1 - got.y0, want.y1 - want.y0) << offset;
    int off = 0;
    for (int y = 0; y <= want.y1 - want.y0; ++y)
      for (int x = 0; x <= want.x1 - want.x0; ++x)
        off += std::abs(red(shot->getPixel32(got.x0 + x, got.y0 + y)) -
                        alpha(raster->getPixel32(want.x0 + x, want.y0 + y))) > 2;
    EXPECT_EQ(off, 0) << offset;
    world.destroy(&l->gameObject());
  }
}

TEST(Fonts, TheEllipsisSitsOnTheBaseline) {
  Fonts fonts;
  ASSERT_FALSE(fonts.load());
  for (bool bold : {false, true}) {
    // "x" spans the baseline up to the x-height; the ellipsis's dots lie in its lower part.
    const TextLayout layout =
        fonts.layout("x\xE2\x80\xA6", FontFace::text, bold, 40, TextAnchor::lowerLeft);
    ASSERT_EQ(layout.quads.size(), 2u);
    const Rect x = layout.quads[0].dst, dots = layout.quads[1].dst;
    EXPECT_LT(dots.yMax(), x.y + x.height * 0.5f) << "bold " << bold;
    EXPECT_GE(dots.y, x.y - 1.0f) << "bold " << bold;
  }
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
  // Transparent pixels keep the ink's colour, so that filtering never darkens the edge.
  for (const tv::Color32& c : icon->getPixels32()) {
    if (c.a == 0) {
      EXPECT_EQ(c.r, 255);
      EXPECT_EQ(c.g, 0);
    }
  }
  EXPECT_EQ(fonts.renderToTexture("", tv::FontFace::text, false, 20, {1, 1, 1, 1}), nullptr);
}

}  // namespace

namespace {

// The columns of ink on the screen: from the first to the last.
int inkWidth(const Texture2D& shot) {
  int x0 = shot.width(), x1 = -1;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x)
      if (shot.getPixel32(x, y).r > 40) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
      }
  return x1 - x0 + 1;
}

}  // namespace

// Small text keeps the proportions it was measured with: hinting a tiny raster size rounds every
// advance to whole pixels and squeezes a line by a tenth (spaces close up, letters crowd), so its
// glyphs are spaced by the advances of a large size.
TEST_F(Text, SmallTextIsAsWideAsItMeasures) {
  TextLabel* l = label("Choose photo");
  for (const float linePixels : {8.0f, 9.6f, 11.0f, 12.0f, 14.0f}) {
    l->setCharacterSize(linePixels / 20);  // 20 pixels a unit
    const float measured = l->worldBounds().size().x * 20;
    const int drawn = inkWidth(*frame());
    EXPECT_NEAR(static_cast<float>(drawn), measured, measured * 0.05f + 1) << linePixels;
  }
}

// Text drawn a little under its raster size, each glyph within a pixel of its own: every glyph
// shows, as much ink as its size says.
TEST_F(Text, TextSlightlyUnderItsRasterSizeShowsEveryGlyph) {
  TextLabel* l = label("Compose your bonsai");
  const int size = fonts.sizeForLineHeight(FontFace::text, false, 16);
  const float raster = static_cast<float>(fonts.lineSkip(FontFace::text, false, size));
  l->setCharacterSize(raster / 20);
  const int full = ink().count;
  ASSERT_GT(full, 100);
  for (const float scale : {0.55f, 0.7f, 0.85f, 0.9f}) {
    l->setCharacterSize(raster * scale / 20);
    EXPECT_GE(ink().count, 0.8f * scale * scale * static_cast<float>(full)) << scale;
  }
}

// Largest difference of a channel between two frames of one size.
int largestDifference(const Texture2D& a, const Texture2D& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const Color32 p = a.getPixel32(x, y), q = b.getPixel32(x, y);
      most = std::max({most, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  return most;
}

TEST_F(Text, AKeptLabelFollowsEveryChangeOfWhatItIsMadeFrom) {
  struct Case {
    const char* what;
    std::function<void(TextLabel&)> change;
  } cases[] = {
      {"text", [](TextLabel& l) { l.setText("Pilih foto"); }},
      {"size", [](TextLabel& l) { l.setCharacterSize(1.5f); }},
      {"anchor", [](TextLabel& l) { l.setAnchor(TextAnchor::upperLeft); }},
      {"colour",
       [](TextLabel& l) {
         l.setColor({1, 0, 0, 1});
       }},
      {"bold", [](TextLabel& l) { l.setBold(true); }},
      {"material",
       [](TextLabel& l) {
         l.material().setColor({0, 1, 0, 1});
       }},
      {"moved",
       [](TextLabel& l) {
         l.transform().setLocalPosition({1, 0.5f, 0});
       }},
      {"turned", [](TextLabel& l) { l.transform().setLocalRotationZ(20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextLabel* l = label("Choose a photo");
    // Still long enough to come from the kept layers.
    for (int i = 0; i < 5; ++i) frame();
    const TexturePtr before = frame();
    c.change(*l);
    frame();
    const TexturePtr after = frame();
    device->setFrameCache(false);
    const TexturePtr fresh = frame();
    device->setFrameCache(true);
    ASSERT_TRUE(before && after && fresh);
    EXPECT_GT(largestDifference(*before, *after), 64);
    // Blended into a kept layer and then onto the screen rounds a level or two apart.
    EXPECT_LE(largestDifference(*after, *fresh), 2);
    world.destroy(&l->gameObject());
    frame();
  }
}

namespace {

// The ink's sum of squared coverage: a glyph drawn as its raster was hinted keeps it, one
// resampled spreads its stems over grey neighbours and loses it.
double sharpness(const Texture2D& t, bool alpha) {
  double sum = 0;
  for (const Color32& c : t.getPixels32()) {
    const double v = (alpha ? c.a : c.r) / 255.0;
    sum += v * v;
  }
  return sum;
}

}  // namespace

// Small captions are drawn from a raster of their own size, pixel for pixel, so their strokes
// stay as sharp as the font hinted them.
TEST_F(Text, SmallTextIsDrawnAsItsOwnRaster) {
  TextLabel* l = label("");
  for (const char* text : {"Tiếp tục", "写真を選ぶ", "Choose photo"}) {
    for (const float linePixels : {10.0f, 12.0f, 14.0f}) {
      l->setText(text);
      l->setCharacterSize(linePixels / 20);  // 20 pixels a unit
      const int size = fonts.sizeForLineHeight(FontFace::text, false, linePixels);
      const TexturePtr raster =
          fonts.renderToTexture(text, FontFace::text, false, size, {1, 1, 1, 1});
      ASSERT_TRUE(raster);
      const double own = sharpness(*raster, true);
      ASSERT_GT(own, 10) << text << " " << linePixels;
      EXPECT_GE(sharpness(*frame(), false), 0.95 * own) << text << " " << linePixels;
    }
  }
}
