// One headless frame (540 x 960, software drawing) of erasing a 512 x 512 layer with its
// 256 x 256 mask: the pointer ray on the touch surface, the stamps of a fast stroke that
// travels 300 mask pixels in the frame, the mask's upload, the masked composite of the
// picture and its upload, and the draw. For comparison, the same frame with the finger
// held still (no stamps, but the mask is uploaded and composited again) and with no finger
// at all (nothing changes: the cached composite is drawn).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "canvas/erase_image.h"
#include "canvas/image.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/masked_composite.h"
#include "platform/render/material.h"
#include "platform/render/render_device.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace {

using tarvik::EraseImage;

constexpr int kScreenW = 540, kScreenH = 960;
constexpr int kPicture = 512;  // the library's largest pictures
// The stroke's two ends in mask pixels: 212 pixels along each axis, 300 along the diagonal.
constexpr tv::Vec2 kFrom{22, 22}, kTo{234, 234};

class Rig {
 public:
  explicit Rig(int radius) {
    world.setScreenSize(kScreenW, kScreenH);
    device = tv::RenderDevice::createHeadless(kScreenW, kScreenH);
    world.setRenderer(device.get());

    tv::GameObject* camObj = world.createObject("cameraMain");
    camObj->transform().setPosition({0, 0, -10});
    camera = camObj->addComponent<tv::Camera>();
    camera->setOrthographicSize(4.8f);  // 100 pixels per unit

    auto picture = std::make_shared<tv::Texture2D>(kPicture, kPicture);
    for (int y = 0; y < kPicture; ++y)
      for (int x = 0; x < kPicture; ++x)
        picture->setPixel32(x, y, {uint8_t(x / 2), uint8_t(y / 2), 90, 255});
    picture->apply();
    layer = world.createObject("NewLayer");
    auto* sr = layer->addComponent<tv::SpriteRenderer>();
    sr->setSprite(tv::Sprite::fromTexture(picture));
    sr->setSharedMaterial(std::make_shared<tv::Material>(tv::Shader::spriteMasked));
    layer->addComponent<tarvik::Image>()->SetMaskDefault();

    tv::GameObject* screen = world.createObject("sceneErase");
    screen->transform().setPosition({0, 0, -0.5f});
    screen->setActive(false);
    tv::GameObject* wacom = world.createObject("wacom");
    wacom->addComponent<tv::MeshCollider>();

    eraser = world.createObject("hub")->addComponent<EraseImage>();
    eraser->cameraView = camera;
    eraser->wacom = wacom;
    eraser->sceneErase = screen;
    world.runFrame(1.0f / 60.0f);
    eraser->SetSizeBrush(radius);
    eraser->Erase(*layer);
    world.runFrame(1.0f / 60.0f);
  }

  // The screen point over a mask pixel of the layer (unturned, at the origin).
  tv::Vec2 screenOf(tv::Vec2 maskPixel) const {
    const float units = kPicture / 100.0f;
    const tv::Vec3 p{(maskPixel.x / 256 - 0.5f) * units, (maskPixel.y / 256 - 0.5f) * units, 0};
    const tv::Vec3 s = camera->worldToScreenPoint(p);
    return {s.x, s.y};
  }

  void frame(tv::Vec2 pointer, bool down, bool held) {
    tv::InputState& in = world.input();
    in.pointer = pointer;
    in.pointerDown = down;
    in.pointerHeld = held;
    in.pointerUp = false;
    device->requestDraw();
    world.runFrame(1.0f / 60.0f);
  }

  void clearMask() {
    tv::Texture2D& m = *eraser->texture;
    std::fill(m.data(), m.data() + static_cast<size_t>(m.width()) * m.height(),
              tv::Color32{255, 255, 255, 0});
    m.apply();
  }

  tv::World world;
  std::unique_ptr<tv::RenderDevice> device;
  tv::Camera* camera = nullptr;
  tv::GameObject* layer = nullptr;
  EraseImage* eraser = nullptr;
};

void BM_EraseStrokeFrame(benchmark::State& state) {
  Rig rig(static_cast<int>(state.range(0)));
  const tv::Vec2 from = rig.screenOf(kFrom), to = rig.screenOf(kTo);
  for (auto _ : state) {
    state.PauseTiming();
    // Every stroke starts on a clear mask, or later strokes would find it hidden already.
    rig.clearMask();
    rig.frame(from, true, true);
    state.ResumeTiming();
    rig.frame(to, false, true);
  }
  state.counters["maskAlphaAfter"] = rig.eraser->texture->getPixel32(128, 128).a;
}
BENCHMARK(BM_EraseStrokeFrame)->ArgName("radius")->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_EraseFingerStillFrame(benchmark::State& state) {
  Rig rig(40);
  const tv::Vec2 at = rig.screenOf({128, 128});
  rig.frame(at, true, true);
  for (auto _ : state) rig.frame(at, false, true);
}
BENCHMARK(BM_EraseFingerStillFrame)->Unit(benchmark::kMillisecond);

void BM_EraseIdleFrame(benchmark::State& state) {
  Rig rig(40);
  for (auto _ : state) rig.frame(rig.screenOf({128, 128}), false, false);
}
BENCHMARK(BM_EraseIdleFrame)->Unit(benchmark::kMillisecond);

// The stamps of the same stroke alone, straight into the mask.
void BM_EraseStrokeStampsOnly(benchmark::State& state) {
  tv::Texture2D mask(256, 256);
  tarvik::EraseStamp brush;
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(mask.data(), mask.data() + 256 * 256, tv::Color32{255, 255, 255, 0});
    state.ResumeTiming();
    benchmark::DoNotOptimize(brush.stampSegment(mask, 22, 22, 234, 234, radius));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EraseStrokeStampsOnly)
    ->ArgName("radius")
    ->Arg(10)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond);

// The eraser's own work in a stroke's frame, without drawing the screen: the stamps, then the
// masked composite of a 512 x 512 picture brought up to date for the changed mask.
void BM_EraseStrokeStampsAndComposite(benchmark::State& state) {
  auto picture = std::make_shared<tv::Texture2D>(512, 512);
  std::fill(picture->data(), picture->data() + 512 * 512, tv::Color32{120, 90, 60, 255});
  auto mask = std::make_shared<tv::Texture2D>(256, 256);
  tarvik::EraseStamp brush;
  tv::MaskedTextureCache cache;
  const int radius = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::fill(mask->data(), mask->data() + 256 * 256, tv::Color32{255, 255, 255, 0});
    mask->apply();
    cache.get(1, picture, mask);
    state.ResumeTiming();
    brush.stampSegment(*mask, 22, 22, 234, 234, radius);
    mask->apply();
    benchmark::DoNotOptimize(cache.get(1, picture, mask));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_EraseStrokeStampsAndComposite)
    ->ArgName("radius")
    ->Arg(10)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace
