// Reading the screen back keeps every channel in its place, whatever pixel format the
// renderer draws in: the headless surface (ARGB8888) and a window's software framebuffer
// (the dummy video driver's, XRGB8888), into each texture format.
#include <SDL.h>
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

// A window drawn by SDL's software renderer into its framebuffer, on the dummy video driver.
struct WindowReadback : tvtest::RenderFixture {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;

  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("readback", 0, 0, 100, 100, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(renderer) << SDL_GetError();
    world.setScreenSize(100, 100);
    device = std::make_unique<RenderDevice>(renderer);
    world.setRenderer(device.get());
    GameObject* cam = world.createObject("camera");
    cam->transform().setLocalPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->setOrthographicSize(5);
    camera->setClearColor(Color{0, 0, 0, 1});
  }
  void TearDown() override {
    // The device's uploads go before the renderer they belong to.
    world.setRenderer(nullptr);
    device.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

// Turned, blended, tinted and magnified pictures go through scratch targets; the window's
// software renderer must come back to its framebuffer after each, as the headless one does.
void paintBusyScene(tvtest::RenderFixture& f) {
  paintHalves(f);
  auto ring = std::make_shared<Texture2D>(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      ring->setPixel32(
          x, y, Color32{uint8_t(x * 8), 200, uint8_t(y * 8), uint8_t((x + y) % 2 ? 255 : 90)});
  ring->apply();
  SpriteRenderer* turned = f.sprite("turned", ring, {0.5f, 0.5f, -1});
  turned->transform().setLocalRotationZ(33);
  turned->setColor({1, 0.8f, 0.6f, 0.9f});
  SpriteRenderer* zoomed =
      f.sprite("zoomed", solidTexture(4, 4, Color32{250, 250, 0, 200}), {-2, -2, -2});
  zoomed->transform().setLocalRotationZ(-20);
  zoomed->transform().setLocalScale({8, 8, 1});
}

TEST_F(WindowReadback, WindowSoftwareRendererDrawsLikeTheHeadlessOne) {
  paintBusyScene(*this);
  world.runFrame(1.0f / 60.0f);
  device->drawNow(world);
  const TexturePtr window = device->screenshot();
  ASSERT_TRUE(window);
  struct Offscreen : tvtest::RenderFixture {
    void TestBody() override {}
  } headless;
  headless.SetUp();
  headless.device = RenderDevice::createHeadless(100, 100, SoftwareDrawing::sdlRenderer);
  headless.world.setRenderer(headless.device.get());
  paintBusyScene(headless);
  const TexturePtr offscreen = headless.frame();
  ASSERT_TRUE(offscreen);
  // Blending into a framebuffer without alpha rounds a level differently now and then.
  int differ = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const Color32 a = window->getPixel32(x, y), b = offscreen->getPixel32(x, y);
      differ += std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2;
    }
  EXPECT_EQ(differ, 0);
}

TEST_F(WindowReadback, WindowFramebufferReadsBackInEveryFormat) {
  paintHalves(*this);
  world.runFrame(1.0f / 60.0f);
  device->drawNow(world);
  expectHalves(*device, "window");
}

}  // namespace
