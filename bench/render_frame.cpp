// One headless frame (updates and a software draw) of 50 turning 300 x 300 sprites on a
// 1080 x 1920 screen: cut-outs with transparent corners (blended), or opaque pictures.
#include <benchmark/benchmark.h>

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

void BM_HeadlessFrame50Sprites(benchmark::State& state) {
  tv::World world;
  world.setScreenSize(1080, 1920);
  auto device = tv::RenderDevice::createHeadless(1080, 1920);
  world.setRenderer(device.get());
  tv::GameObject* camObj = world.createObject("camera");
  camObj->transform().setLocalPosition({0, 0, -10});
  auto* cam = camObj->addComponent<tv::Camera>();
  cam->setOrthographicSize(9.6f);  // 100 pixels per unit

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
    go->transform().setLocalRotationZ(static_cast<float>(i) * 17.0f);
    go->addComponent<tv::SpriteRenderer>()->setSprite(sprite);
    go->addComponent<Spin>()->speed = 30.0f + static_cast<float>(i);
  }
  world.runFrame(1.0f / 60.0f);
  for (auto _ : state) {
    device->requestDraw();
    world.runFrame(1.0f / 60.0f);
  }
  state.counters["drawn"] = static_cast<double>(device->framesDrawn());
}
BENCHMARK(BM_HeadlessFrame50Sprites)
    ->ArgName("opaque")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
