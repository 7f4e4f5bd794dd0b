// One headless frame (updates and a software draw) on a 1080 x 1920 screen: 50 turning or
// upright 300 x 300 sprites (cut-outs with transparent corners, blended, or opaque pictures,
// plain or tinted), a large photo zoomed and turned past the screen's edges, and a scrim.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace {

struct Spin : tv::Component {
  float speed = 0;
  void update() override {
    tv::Transform& t = transform();
    t.setLocalRotationZ(t.localRotationZ() + speed * world().deltaTime());
  }
};

struct Screen {
  tv::World world;
  std::unique_ptr<tv::RenderDevice> device;
  Screen() {
    world.setScreenSize(1080, 1920);
    device = tv::RenderDevice::createHeadless(1080, 1920);
    world.setRenderer(device.get());
    tv::GameObject* camObj = world.createObject("camera");
    camObj->transform().setLocalPosition({0, 0, -10});
    auto* cam = camObj->addComponent<tv::Camera>();
    cam->setOrthographicSize(9.6f);  // 100 pixels per unit
  }
  void run(benchmark::State& state) {
    world.runFrame(1.0f / 60.0f);
    for (auto _ : state) {
      device->requestDraw();
      world.runFrame(1.0f / 60.0f);
    }
    state.counters["drawn"] = static_cast<double>(device->framesDrawn());
  }
};

// range(0): opaque pictures; range(1): turning (else upright); range(2): tinted.
void BM_HeadlessFrame50Sprites(benchmark::State& state) {
  Screen screen;
  tv::World& world = screen.world;
  auto tex = std::make_shared<tv::Texture2D>(300, 300);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) {
      const int dx = x - 150, dy = y - 150;
      const bool inside = dx * dx + dy * dy < 140 * 140;
      const bool opaque = state.range(0) != 0;
      tex->setPixel32(x, y, {uint8_t(x), uint8_t(y), 120, uint8_t(inside || opaque ? 255 : 0)});
    }
  tex->apply();
  auto sprite = tv::Sprite::fromTexture(tex);
  for (int i = 0; i < 50; ++i) {
    tv::GameObject* go = world.createObject("sprite");
    go->transform().setLocalPosition({-4.0f + static_cast<float>(i % 5) * 2.0f,
                                      -8.0f + static_cast<float>(i / 5) * 1.8f,
                                      static_cast<float>(i % 7)});
    auto* r = go->addComponent<tv::SpriteRenderer>();
    r->setSprite(sprite);
    if (state.range(2) != 0) r->setColor({0.9f, 0.8f, 0.6f, 1});
    if (state.range(1) != 0) {
      go->transform().setLocalRotationZ(static_cast<float>(i) * 17.0f);
      go->addComponent<Spin>()->speed = 30.0f + static_cast<float>(i);
    }
  }
  screen.run(state);
}
BENCHMARK(BM_HeadlessFrame50Sprites)
    ->ArgNames({"opaque", "turning", "tinted"})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Unit(benchmark::kMillisecond);

// A 2048 x 1536 photo at three times its size, turned by 10 degrees and turning slowly.
void BM_HeadlessFrameZoomedPhoto(benchmark::State& state) {
  Screen screen;
  auto tex = std::make_shared<tv::Texture2D>(2048, 1536);
  for (int y = 0; y < 1536; ++y)
    for (int x = 0; x < 2048; ++x)
      tex->setPixel32(x, y, {uint8_t(x * 7), uint8_t(y * 3), uint8_t((x ^ y) & 255), 255});
  tex->apply();
  tv::GameObject* go = screen.world.createObject("photo");
  go->transform().setLocalScale({3, 3, 1});
  go->transform().setLocalRotationZ(10);
  go->addComponent<tv::SpriteRenderer>()->setSprite(tv::Sprite::fromTexture(tex));
  go->addComponent<Spin>()->speed = 1.0f;
  screen.run(state);
}
BENCHMARK(BM_HeadlessFrameZoomedPhoto)->Unit(benchmark::kMillisecond);

// A pop-up's scrim: one white texel stretched over the screen, tinted translucent black.
void BM_HeadlessFrameScrim(benchmark::State& state) {
  Screen screen;
  auto texel = std::make_shared<tv::Texture2D>(1, 1);
  texel->setPixel32(0, 0, {255, 255, 255, 255});
  texel->apply();
  tv::GameObject* go = screen.world.createObject("scrim");
  go->transform().setLocalScale({1080, 1920, 1});
  auto* r = go->addComponent<tv::SpriteRenderer>();
  r->setSprite(tv::Sprite::fromTexture(texel));
  r->setColor({0, 0, 0, 0.62f});
  screen.run(state);
}
BENCHMARK(BM_HeadlessFrameScrim)->Unit(benchmark::kMillisecond);

}  // namespace
