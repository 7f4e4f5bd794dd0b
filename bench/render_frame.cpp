// Headless frames on a 1080 x 1920 screen: 50 turning or upright 300 x 300 sprites (cut-outs
// with transparent corners, blended, or opaque pictures, plain or tinted), a large photo
// zoomed and turned past the screen's edges, a scrim, and the Main scene with a photo and
// 10, 30 or 100 library layers, one of them dragged. A copy of a frame's bytes with memcpy is
// the anchor: the sprites report as their floor the bytes they touch at memcpy's bandwidth.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "main_session.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace {

constexpr int kW = 1080, kH = 1920;

// Every thread's time counts: the frame is drawn in bands on several.
void frameTimes(benchmark::internal::Benchmark* b) {
  b->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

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
    world.setScreenSize(kW, kH);
    device = tv::RenderDevice::createHeadless(kW, kH);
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

// Bytes a second memcpy moves (read and written) over a frame's worth of pixels.
double memcpyBandwidth() {
  std::vector<uint32_t> a(static_cast<size_t>(kW) * kH, 1), b(a.size());
  const auto t0 = std::chrono::steady_clock::now();
  constexpr int kRounds = 20;
  for (int i = 0; i < kRounds; ++i) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return 2.0 * static_cast<double>(a.size()) * 4 * kRounds / s;
}

void BM_Memcpy1080x1920(benchmark::State& state) {
  std::vector<uint32_t> a(static_cast<size_t>(kW) * kH, 1), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size() * 4);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(a.size()) * 4);
}
BENCHMARK(BM_Memcpy1080x1920)->Unit(benchmark::kMillisecond);

// range(0): opaque pictures; range(1): turning (else upright); range(2): tinted.
void BM_HeadlessFrame50Sprites(benchmark::State& state) {
  Screen screen;
  tv::World& world = screen.world;
  auto tex = std::make_shared<tv::Texture2D>(300, 300);
  int64_t opaqueTexels = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) {
      const int dx = x - 150, dy = y - 150;
      const bool inside = dx * dx + dy * dy < 140 * 140;
      const bool opaque = state.range(0) != 0;
      opaqueTexels += inside || opaque;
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
  // Each sprite reads its texels and reads and writes as many screen pixels.
  const double bytes = 50.0 * static_cast<double>(opaqueTexels) * 12.0;
  state.counters["floor_ms"] = bytes / memcpyBandwidth() * 1e3;
  screen.run(state);
}
BENCHMARK(BM_HeadlessFrame50Sprites)
    ->ArgNames({"opaque", "turning", "tinted"})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({1, 1, 1})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Apply(frameTimes);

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
BENCHMARK(BM_HeadlessFrameZoomedPhoto)->Apply(frameTimes);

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
BENCHMARK(BM_HeadlessFrameScrim)->Apply(frameTimes);

// The Main scene's editing screen with range(0) layers, the top one dragged a step a frame
// (or erased along the same path); range(1): with the kept layers (else every frame drawn
// whole, the anchor).
void mainSceneFrames(benchmark::State& state, bool erase) {
  tvbench::MainSession session(static_cast<int>(state.range(0)), "render_frame");
  if (!session.ok()) return state.SkipWithError("no session");
  tv::RenderDevice& device = session.host().device();
  device.setFrameCache(state.range(1) != 0);
  if (erase) session.startErasing();
  session.grab();
  // The first frames of a drag or a stroke draw everything while the layers settle into
  // still and moving; timed from the steady frames on.
  for (int i = 0; i < 6; ++i) {
    session.dragStep();
    device.drawNow(session.world());
  }
  const uint64_t drawn = device.framesDrawn(), kept = device.framesFromKeptLayers();
  for (auto _ : state) {
    session.dragStep();
    device.drawNow(session.world());
  }
  state.counters["kept"] = static_cast<double>(device.framesFromKeptLayers() - kept) /
                           static_cast<double>(device.framesDrawn() - drawn);
}

void BM_MainSceneDragFrame(benchmark::State& state) {
  mainSceneFrames(state, false);
}
BENCHMARK(BM_MainSceneDragFrame)
    ->ArgNames({"layers", "kept"})
    ->ArgsProduct({{10, 30, 100}, {0, 1}})
    ->Apply(frameTimes);

void BM_MainSceneEraseFrame(benchmark::State& state) {
  mainSceneFrames(state, true);
}
BENCHMARK(BM_MainSceneEraseFrame)
    ->ArgNames({"layers", "kept"})
    ->ArgsProduct({{10, 30, 100}, {0, 1}})
    ->Apply(frameTimes);

}  // namespace
