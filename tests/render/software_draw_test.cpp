// Drawing through the software renderer at phone size: large, turned, mirrored, zoomed,
// blended and tinted pictures must land where their transform puts them, whole, and nothing
// may spill around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "render_fixture.h"

using namespace tv;
using tvtest::solidTexture;

namespace {

constexpr Color32 kQuadrant[4] = {
    {220, 40, 40, 255},   // lower left
    {40, 200, 40, 255},   // lower right
    {40, 40, 220, 255},   // upper left
    {230, 210, 30, 255},  // upper right
};
constexpr Color32 kBackground{0, 0, 0, 255};

// A w x h picture in four colours, one a quadrant.
TexturePtr quadrants(int w, int h) {
  auto t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->setPixel32(x, y, kQuadrant[(x < w / 2 ? 0 : 1) + (y < h / 2 ? 0 : 2)]);
  t->apply();
  return t;
}

struct Placement {
  const char* what;
  float rotation;  // degrees, counter-clockwise
  Vec2 scale;      // negative x mirrors
  Vec2 position;   // units
};

// 1080 x 1920 pixels at 100 pixels a unit, the origin in the middle.
struct SoftwareDraw : tvtest::RenderFixture {
  void SetUp() override { setUpScreen(1080, 1920, 9.6f); }

  // Every pixel whose centre lies more than two pixels inside the picture shows the quadrant
  // there (away from the quadrant borders too), and every pixel more than two pixels outside
  // shows the background. Returns how many pixels were wrong.
  static int mismatches(const Texture2D& shot, int texW, int texH, float ppu, const Placement& p,
                        Color32 background = kBackground) {
    const float a = -p.rotation * 3.14159274f / 180.0f, c = std::cos(a), s = std::sin(a);
    const float halfW = static_cast<float>(texW) * 0.5f, halfH = static_cast<float>(texH) * 0.5f;
    int wrong = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        // Screen pixel centre to world units, then into the picture's texels.
        const float wx = (static_cast<float>(x) + 0.5f - 540.0f) / 100.0f - p.position.x;
        const float wy = (static_cast<float>(y) + 0.5f - 960.0f) / 100.0f - p.position.y;
        const float tx = (wx * c - wy * s) / p.scale.x * ppu;
        const float ty = (wx * s + wy * c) / p.scale.y * ppu;
        // From the picture's lower left, where the quadrants split.
        const float fx = tx + halfW - static_cast<float>(texW / 2);
        const float fy = ty + halfH - static_cast<float>(texH / 2);
        // Two screen pixels, in texels along each axis.
        const float mx = 2.0f * ppu / (100.0f * std::abs(p.scale.x));
        const float my = 2.0f * ppu / (100.0f * std::abs(p.scale.y));
        const float ex = std::abs(tx) - halfW, ey = std::abs(ty) - halfH;
        const Color32 got = shot.getPixel32(x, y);
        if (ex < -mx && ey < -my) {
          // Quadrant borders: magnified pictures are filtered over a texel there.
          if (std::abs(fx) < std::max(mx, 1.0f) || std::abs(fy) < std::max(my, 1.0f)) continue;
          const Color32 want = kQuadrant[(fx < 0 ? 0 : 1) + (fy < 0 ? 0 : 2)];
          wrong += !(got == want);
        } else if (ex > mx || ey > my) {
          wrong += !(got == background);
        }
      }
    }
    return wrong;
  }

  // A picture at 100 texels a unit (one a pixel) at pos.
  SpriteRenderer* picture(const char* name, TexturePtr tex, Vec3 pos) {
    SpriteRenderer* r = sprite(name, tex, pos);
    r->setSprite(Sprite::fromTexture(std::move(tex), 100));
    return r;
  }

  // A blue backdrop over the whole screen, behind everything else.
  void backdrop() {
    sprite("backdrop", solidTexture(16, 16, kBlue), {0, 0, 1})
        ->transform()
        .setLocalScale({80, 140, 1});
  }

  SpriteRenderer* place(TexturePtr tex, float ppu, const Placement& p) {
    tv::GameObject* go = world.createObject(p.what);
    go->transform().setLocalPosition({p.position.x, p.position.y, 0});
    go->transform().setLocalRotationZ(p.rotation);
    go->transform().setLocalScale({p.scale.x, p.scale.y, 1});
    auto* r = go->addComponent<SpriteRenderer>();
    r->setSprite(Sprite::fromTexture(std::move(tex), ppu));
    return r;
  }
};

const Placement kPlacements[] = {
    {"upright", 0, {1, 1}},
    {"turned 30", 30, {1, 1}},
    {"a quarter turn", 90, {1, 1}},
    {"half a turn", 180, {1, 1}},
    {"three quarters", 270, {1, 1}},
    {"mirrored", 0, {-1, 1}},
    {"mirrored and turned 45", 45, {-1, 1}},
    {"stretched and turned 20", -20, {1.3f, 0.7f}},
};

TEST_F(SoftwareDraw, APanelAsLargeAsThePopUpsDrawsWholeAtEveryTurn) {
  // 1000 x 640 pixels, the notice card's size on this screen: its triangles are large enough
  // to overflow the rasteriser's texture stepping unless they are cut.
  const TexturePtr tex = quadrants(1000, 640);
  for (const Placement& p : kPlacements) {
    SpriteRenderer* r = place(tex, 100, p);
    const TexturePtr shot = frame();
    ASSERT_TRUE(shot);
    EXPECT_EQ(mismatches(*shot, 1000, 640, 100, p), 0) << p.what;
    world.destroy(&r->gameObject());
  }
}

TEST_F(SoftwareDraw, AHugeTextureIsCutIntoTilesWithoutCracks) {
  // 4096 texels wide at 4 texels a pixel: tiles of 256 pixels a side, whose shared edges
  // must neither gap nor overlap.
  const TexturePtr tex = quadrants(4096, 1024);
  for (const Placement& p : {kPlacements[1], kPlacements[2], kPlacements[7]}) {
    SpriteRenderer* r = place(tex, 400, p);
    EXPECT_EQ(mismatches(*frame(), 4096, 1024, 400, p), 0) << p.what;
    world.destroy(&r->gameObject());
  }
}

TEST_F(SoftwareDraw, PicturesZoomedFarPastTheScreenStillFillIt) {
  // Quadrants split at texel 30 of 61, off the middle; the corners are far off screen.
  const TexturePtr tex = quadrants(61, 61);
  const Placement cases[] = {
      {"zoomed upright", 0, {300, 300}, {0.37f, -0.52f}},
      {"zoomed and turned", 10, {300, 300}, {0.37f, -0.52f}},
      {"zoomed a thousand times", 10, {1000, 1000}, {-2.1f, 1.3f}},
      {"a thin stripe across", 80, {1000, 0.2f}, {0.21f, 0.0f}},
  };
  for (const Placement& p : cases) {
    SpriteRenderer* r = place(tex, 100, p);
    EXPECT_EQ(mismatches(*frame(), 61, 61, 100, p), 0) << p.what;
    world.destroy(&r->gameObject());
  }
}

TEST_F(SoftwareDraw, BlendedAndTintedTurnedPicturesMixWithWhatIsBehind) {
  backdrop();
  struct Case {
    const char* what;
    Color32 texel;
    Color tint;
    Color32 inside;
  } cases[] = {
      {"half transparent", {255, 0, 0, 128}, Color::white(), {128, 0, 127, 255}},
      {"tinted", {255, 255, 255, 255}, {0, 1, 0, 1}, {0, 255, 0, 255}},
      {"faded by its tint", {255, 0, 0, 255}, {1, 1, 1, 0.5f}, {128, 0, 127, 255}},
      {"tinted and half transparent", {255, 255, 255, 128}, {1, 0, 0, 1}, {128, 0, 127, 255}},
  };
  for (const Case& k : cases) {
    SpriteRenderer* s = picture("s", solidTexture(300, 300, k.texel), {0, 0, 0});
    s->transform().setLocalRotationZ(30);
    s->setColor(k.tint);
    const TexturePtr shot = frame();
    const Color32 mid = shot->getPixel32(540, 960);
    EXPECT_NEAR(mid.r, k.inside.r, 2) << k.what;
    EXPECT_NEAR(mid.g, k.inside.g, 2) << k.what;
    EXPECT_NEAR(mid.b, k.inside.b, 2) << k.what;
    // Inside the turned square's bounding box but outside the square: the backdrop.
    EXPECT_EQ(shot->getPixel32(540 - 190, 960 - 190), (Color32{0, 0, 255, 255})) << k.what;
    EXPECT_EQ(shot->getPixel32(540 + 190, 960 + 190), (Color32{0, 0, 255, 255})) << k.what;
    world.destroy(&s->gameObject());
  }
}

TEST_F(SoftwareDraw, TransparentTexelsOfATurnedCutOutShowWhatIsBehind) {
  backdrop();
  // A ring: opaque red between radius 50 and 100, clear elsewhere.
  auto ring = std::make_shared<Texture2D>(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const float d = std::hypot(static_cast<float>(x) - 99.5f, static_cast<float>(y) - 99.5f);
      ring->setPixel32(x, y, d > 50 && d < 100 ? Color32{255, 0, 0, 255} : Color32{});
    }
  ring->apply();
  picture("ring", ring, {0, 0, 0})->transform().setLocalRotationZ(33);
  const TexturePtr shot = frame();
  EXPECT_EQ(shot->getPixel32(540, 960), (Color32{0, 0, 255, 255}));            // the hole
  EXPECT_EQ(shot->getPixel32(540 + 75, 960), (Color32{255, 0, 0, 255}));       // the ring
  EXPECT_EQ(shot->getPixel32(540 + 97, 960 + 97), (Color32{0, 0, 255, 255}));  // a corner
}

TEST_F(SoftwareDraw, OneColourPicturesDrawAsTintedFillsAndFollowTheirPixels) {
  backdrop();
  // One texel stretched over a 300 x 200 panel, tinted half-transparent black.
  auto texel = std::make_shared<Texture2D>(1, 1);
  texel->setPixel32(0, 0, {255, 255, 255, 255});
  texel->apply();
  SpriteRenderer* panel = picture("panel", texel, {0, 0, 0});
  panel->transform().setLocalScale({300, 200, 1});
  panel->setColor({0, 0, 0, 0.5f});
  struct Step {
    const char* what;
    float rotation;
    Color32 texel;
    Color32 inside;
  } steps[] = {
      {"upright", 0, {255, 255, 255, 255}, {0, 0, 127, 255}},
      {"turned", 30, {255, 255, 255, 255}, {0, 0, 127, 255}},
      {"its pixel changed", 30, {0, 255, 0, 255}, {0, 0, 127, 255}},
  };
  for (const Step& k : steps) {
    panel->transform().setLocalRotationZ(k.rotation);
    texel->setPixel32(0, 0, k.texel);
    texel->apply();
    const TexturePtr shot = frame();
    const Color32 mid = shot->getPixel32(540, 960);
    EXPECT_NEAR(mid.r, k.inside.r, 1) << k.what;
    EXPECT_NEAR(mid.g, k.inside.g, 1) << k.what;
    EXPECT_NEAR(mid.b, k.inside.b, 1) << k.what;
    // Right of the panel's upright extent; inside it only once turned.
    const Color32 side = shot->getPixel32(540 + 160, 960 - 10);
    EXPECT_EQ(side, k.rotation == 0 ? (Color32{0, 0, 255, 255}) : mid) << k.what;
  }
  // A second texel of another colour makes it a picture again.
  auto two = std::make_shared<Texture2D>(2, 1);
  two->setPixel32(0, 0, {255, 0, 0, 255});
  two->setPixel32(1, 0, {0, 255, 0, 255});
  two->apply();
  panel->setSprite(Sprite::fromTexture(two, 100));
  panel->transform().setLocalRotationZ(0);
  panel->setColor(Color::white());
  const TexturePtr shot = frame();
  EXPECT_EQ(shot->getPixel32(540 - 250, 960), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(shot->getPixel32(540 + 250, 960), (Color32{0, 255, 0, 255}));
}

TEST_F(SoftwareDraw, TranslucentLinesBlend) {
  backdrop();
  auto* flat = world.createObject("flat")->addComponent<LineRenderer>();
  flat->setPositions({-3, 2, 0}, {3, 2, 0});
  auto* steep = world.createObject("steep")->addComponent<LineRenderer>();
  steep->setPositions({-3, -5, 0}, {3, 1, 0});
  for (LineRenderer* l : {flat, steep}) {
    l->setStartWidth(0.2f);
    l->setEndWidth(0.2f);
    l->setColor({1, 0, 0, 0.5f});
  }
  const TexturePtr shot = frame();
  for (const Color32 c : {shot->getPixel32(540, 960 + 200), shot->getPixel32(540, 960 - 200)}) {
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_EQ(c.g, 0);
    EXPECT_NEAR(c.b, 127, 2);
  }
}

TEST_F(SoftwareDraw, PicturesAtOneTexelAPixelStayCrispBetweenPixels) {
  // Stripes one texel wide, placed a third of a pixel off the grid.
  auto stripes = std::make_shared<Texture2D>(40, 10);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 40; ++x)
      stripes->setPixel32(x, y, x % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
  stripes->apply();
  picture("stripes", stripes, {0.0033f, 0.0047f, 0});
  const TexturePtr shot = frame();
  for (int x = 540 - 18; x < 540 + 18; ++x) {
    const Color32 c = shot->getPixel32(x, 960);
    EXPECT_TRUE(c.r == 0 || c.r == 255) << "blurred at " << x << ": " << int(c.r);
  }
  EXPECT_NE(shot->getPixel32(540, 960).r, shot->getPixel32(541, 960).r);
}

TEST_F(SoftwareDraw, TurnedPicturesHaveSmoothEdgesAndUprightOnesHardOnes) {
  // One texel off white, so that it is drawn as a picture, not as a plain fill.
  const TexturePtr white = solidTexture(300, 300, {255, 255, 255, 255});
  white->setPixel32(150, 150, {250, 250, 250, 255});
  white->apply();
  SpriteRenderer* r = picture("white", white, {0, 0, 0});
  for (float turn : {0.0f, 30.0f}) {
    r->transform().setLocalRotationZ(turn);
    const TexturePtr shot = frame();
    int between = 0;
    for (int y = 960 - 220; y < 960 + 220; ++y)
      for (int x = 540 - 220; x < 540 + 220; ++x) {
        const uint8_t v = shot->getPixel32(x, y).r;
        between += v > 20 && v < 235;
      }
    if (turn == 0) {
      EXPECT_EQ(between, 0) << "an upright picture's edges fall between pixels";
    } else {
      // About a pixel of fading along each of the four 300-pixel edges.
      EXPECT_GT(between, 4 * 150) << "turned " << turn;
      EXPECT_LT(between, 4 * 600) << "turned " << turn;
    }
  }
}

TEST_F(SoftwareDraw, AFrameDrawnInBandsHasNoSeams) {
  // A vertical ramp stretched over the whole screen: every row one step lighter or the same.
  auto ramp = std::make_shared<Texture2D>(1, 256);
  for (int y = 0; y < 256; ++y) ramp->setPixel32(0, y, {uint8_t(y), uint8_t(y), uint8_t(y), 255});
  ramp->apply();
  SpriteRenderer* r = picture("ramp", ramp, {0, 0, 0});
  r->transform().setLocalScale({1080, 1920.0f / 256.0f, 1});
  r->transform().setLocalRotationZ(0.001f);
  const TexturePtr shot = frame();
  // The outermost rows are the picture's edges.
  int previous = -1;
  for (int y = 1; y < 1919; ++y) {
    const int v = shot->getPixel32(540, y).r;
    EXPECT_GE(v, previous) << "row " << y;
    EXPECT_LE(v - std::max(previous, 0), 2) << "row " << y;
    previous = v;
  }
}

}  // namespace
