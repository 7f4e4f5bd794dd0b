// A window without a GPU renderer: frames drawn in software shown on the window's own
// surface (the dummy video driver's framebuffer is XRGB8888) with every channel in its place,
// exactly the pixels the device reads back.
#include "platform/host/window_surface.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace tv {
namespace {

constexpr int kW = 100, kH = 80;

// Each half uses three different channel values, so a swapped pair of channels changes the colour
// and shows in the comparison. The split falls at x = 50, which also shows a mirrored row.
TexturePtr twoColours() {
  auto t = std::make_shared<Texture2D>(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      t->setPixel32(x, y, x < kW / 2 ? Color32{10, 100, 200, 255} : Color32{230, 40, 120, 255});
  t->apply();
  return t;
}

// A world drawn by a software device whose finished frames go to the window through
// WindowSurface::show. Tests run a frame, then compare what the window holds with the device's own
// screenshot.
class WindowSurfaceTest : public testing::Test {
 protected:
  // The last argument of setenv is 0, so a driver already chosen in the environment is kept. The
  // variable must be set before SDL starts its video subsystem, which reads it then.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    window = SDL_CreateWindow("surface", 0, 0, kW, kH, 0);
    ASSERT_TRUE(window) << SDL_GetError();
    surface = std::make_shared<WindowSurface>(window);
    world.setScreenSize(kW, kH);
    // The callback holds its own shared_ptr to the surface, so the surface lives at least as long
    // as the device that may call it.
    device = RenderDevice::createSoftware(
        kW, kH, [s = surface](const uint32_t* px, int w, int h) { s->show(px, w, h); });
    ASSERT_TRUE(device);
    world.setRenderer(device.get());
    GameObject* cam = world.createObject("camera");
    cam->transform().setLocalPosition({0, 0, -10});
    // The size is half the visible height: 80 / 20 = 4 units, so 8 units cover 80 pixels. At 10
    // pixels per unit the 100 by 80 picture then fills the frame pixel for pixel.
    cam->addComponent<Camera>()->setOrthographicSize(kH / 20.0f);
    auto* s = world.createObject("picture")->addComponent<SpriteRenderer>();
    s->setSprite(Sprite::fromTexture(twoColours(), 10));
    // Nearer the camera than the picture, tilted and partly transparent, so the comparison also
    // covers blended colours and slanted edges. Its side is 8 / 2 = 4 units, or 40 pixels; turned
    // by 20 degrees it spans about 24 to 76 across and 14 to 66 down, which leaves the corners
    // showing the plain picture.
    auto* veil = world.createObject("veil")->addComponent<SpriteRenderer>();
    veil->transform().setLocalPosition({0, 0, -1});
    veil->transform().setLocalRotationZ(20);
    auto half = std::make_shared<Texture2D>(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) half->setPixel32(x, y, {255, 255, uint8_t(x * 30), 90});
    half->apply();
    veil->setSprite(Sprite::fromTexture(half, 2));
  }
  // The world is a member and outlives this method, so it must let go of the device before the
  // device is destroyed. The window goes before the video subsystem that owns it, and is null when
  // SetUp stopped early.
  void TearDown() override {
    world.setRenderer(nullptr);
    device.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The window surface's pixels as 0xAARRGGBB, rows top down.
  std::vector<uint32_t> shown() {
    // The surface belongs to the window and must not be freed here.
    SDL_Surface* s = SDL_GetWindowSurface(window);
    std::vector<uint32_t> out(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    // Converting from the surface's own format and pitch lets the tests compare plain numbers
    // whatever the driver's layout is. The output rows are packed, w * 4 bytes each.
    SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                      out.data(), s->w * 4);
    return out;
  }

  World world;
  SDL_Window* window = nullptr;
  std::shared_ptr<WindowSurface> surface;
  std::unique_ptr<RenderDevice> device;
};

TEST_F(WindowSurfaceTest, TheWindowShowsExactlyTheFrameTheDeviceDrew) {
  EXPECT_FALSE(device->headless());
  world.runFrame(1.0f / 60.0f);
  EXPECT_EQ(device->framesDrawn(), 1u) << "a window draws every frame";
  const std::vector<uint32_t> onWindow = shown();
  const TexturePtr shot = device->screenshot();
  ASSERT_TRUE(shot);
  // Differing pixels are counted and checked once, so a broken frame gives one failure and not up
  // to 8000.
  int differ = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      // Screenshots run bottom up, the window's rows top down.
      const Color32 c = shot->getPixel32(x, kH - 1 - y);
      // Packed as 0xRRGGBB, so {10, 100, 200} becomes 0x0a64c8. The top byte of the window's pixel
      // is masked off below because an XRGB surface carries no alpha.
      const uint32_t want = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
      differ += (onWindow[static_cast<size_t>(y) * kW + static_cast<size_t>(x)] & 0xffffff) != want;
    }
  EXPECT_EQ(differ, 0);
  // Two equally blank images would pass the comparison above. These fixed colours, taken outside
  // the veil, prove that the picture was drawn and its channels are in order.
  EXPECT_EQ(shot->getPixel32(5, 5), (Color32{10, 100, 200, 255}));
  EXPECT_EQ(shot->getPixel32(kW - 5, 5), (Color32{230, 40, 120, 255}));
}

TEST_F(WindowSurfaceTest, AFrameOfAnotherSizeShowsAsFarAsItOverlapsTheWindow) {
  world.runFrame(1.0f / 60.0f);
  const std::vector<uint32_t> before = shown();
  // Wider and half as high: the window's top half shows the new frame's left part, its
  // bottom half keeps what it showed.
  world.setScreenSize(kW + 40, kH / 2);
  world.runFrame(1.0f / 60.0f);
  const std::vector<uint32_t> after = shown();
  const TexturePtr shot = device->screenshot();
  ASSERT_TRUE(shot);
  // The new width shows that the device took the new size; the window itself stays 100 by 80.
  ASSERT_EQ(shot->width(), kW + 40);
  int differ = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = static_cast<size_t>(y) * kW + static_cast<size_t>(x);
      // Rows the new frame doesn't reach must still hold the first frame's pixels.
      uint32_t want = before[i] & 0xffffff;
      if (y < kH / 2) {
        // The flip uses the new frame's height of 40: window row 0 is screenshot row 39, and row
        // 39 is row 0.
        const Color32 c = shot->getPixel32(x, kH / 2 - 1 - y);
        want = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
      }
      differ += (after[i] & 0xffffff) != want;
    }
  EXPECT_EQ(differ, 0);
}

}  // namespace
}  // namespace tv
