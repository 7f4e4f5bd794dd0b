// Reading the screen back keeps every channel in its place, into each texture format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "render_fixture.h"

using namespace tv;
using tvtest::solidTexture;

namespace {

// Distinct values in every channel, so that any swap shows.
constexpr Color32 kLeft{10, 100, 200, 255};
constexpr Color32 kRight{230, 40, 120, 255};

// Left half kLeft, right half kRight on a 100 x 100 screen seen at 10 pixels a unit.
void paintHalves(tvtest::RenderFixture& f) {
  f.sprite("left", solidTexture(50, 100, kLeft), {-2.5f, 0, 0});
  f.sprite("right", solidTexture(50, 100, kRight), {2.5f, 0, 0});
}

void expectHalves(RenderDevice& device, const char* renderer) {
  for (TextureFormat format :
       {TextureFormat::RGBA32, TextureFormat::ARGB32, TextureFormat::RGB24}) {
    Texture2D t(100, 100, format);
    ASSERT_TRUE(device.readPixels({0, 0, 100, 100}, t, 0, 0)) << renderer;
    EXPECT_EQ(t.getPixel32(20, 50), kLeft) << renderer << " format " << static_cast<int>(format);
    EXPECT_EQ(t.getPixel32(80, 50), kRight) << renderer << " format " << static_cast<int>(format);
  }
  const TexturePtr shot = device.screenshot();
  ASSERT_TRUE(shot) << renderer;
  EXPECT_EQ(shot->getPixel32(20, 50), kLeft) << renderer;
  EXPECT_EQ(shot->getPixel32(80, 50), kRight) << renderer;
}

struct Readback : tvtest::RenderFixture {};

TEST_F(Readback, HeadlessScreenReadsBackInEveryFormat) {
  paintHalves(*this);
  world.runFrame(1.0f / 60.0f);
  expectHalves(*device, "headless");
}

TEST_F(Readback, BlendedDrawingReadsBackOpaque) {
  // Blending leaves the framebuffer's alpha a little under 1; a screen is opaque all the same.
  paintHalves(*this);
  sprite("veil", solidTexture(100, 100, {255, 255, 255, 77}), {0, 0, -1});
  world.runFrame(1.0f / 60.0f);
  Texture2D t(100, 100, TextureFormat::ARGB32);
  ASSERT_TRUE(device->readPixels({0, 0, 100, 100}, t, 0, 0));
  for (int x : {5, 50, 95}) EXPECT_EQ(t.getPixel32(x, 50).a, 255) << x;
  EXPECT_GT(t.getPixel32(20, 50).r, kLeft.r);  // the veil was drawn
}

}  // namespace
