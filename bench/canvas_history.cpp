// The history's cost against the plain copy of the same bytes: recording a step of a canvas
// with 30 layers (and the background), each with a 256 x 256 mask, when every mask changed,
// when one did and when none did; rebuilding the canvas from a step; and the memory of ten
// steps that each move one layer. The memcpy baselines copy the same masks into buffers that
// already exist.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/manager.h"
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace {

constexpr int kLayers = 30;
constexpr int kSide = 256;  // pictures and masks

tv::TexturePtr picture(uint8_t shade) {
  auto t = std::make_shared<tv::Texture2D>(kSide, kSide);
  std::fill(t->data(), t->data() + kSide * kSide, tv::Color32{shade, 100, 50, 255});
  return t;
}

struct Canvas {
  tv::World world;
  tarvik::ControlItem* control = nullptr;
  tarvik::SaveStep* history = nullptr;
  tarvik::CreateLayer* factory = nullptr;
  tv::GameObject* mainBG = nullptr;

  Canvas() {
    world.registerScene("bench", [this](tv::World& w) {
      tv::GameObject* cam = w.createObject("cameraMain");
      cam->transform().setPosition({0, 0, -10});
      auto* camera = cam->addComponent<tv::Camera>();
      tv::GameObject* central = w.createObject("manager");
      control = central->addComponent<tarvik::ControlItem>();
      factory = central->addComponent<tarvik::CreateLayer>();
      history = central->addComponent<tarvik::SaveStep>();
      central->addComponent<tarvik::Manager>();
      mainBG = w.createObject("mainBG");
      auto* bgRenderer = mainBG->addComponent<tv::SpriteRenderer>();
      bgRenderer->setSprite(tv::Sprite::fromTexture(picture(10)));
      bgRenderer->setSharedMaterial(std::make_shared<tv::Material>(tv::Shader::spriteMasked));
      mainBG->addComponent<tv::PolygonCollider2D>();
      mainBG->addComponent<tarvik::Image>();
      tv::GameObject* frame = w.createObject("borderSprite");
      auto* border = frame->addComponent<tarvik::BorderSprite>();
      tv::GameObject* marker = w.createObject("borderCorner");
      marker->addComponent<tv::SpriteRenderer>();
      marker->setActive(false);
      border->root = marker;
      tv::GameObject* box = w.createObject("boxBound");
      box->addComponent<tv::BoxCollider2D>()->setSize({20, 20});
      control->cameraView = camera;
      control->borderSprite = border;
      control->mainBG = mainBG;
      control->boxBound = box->getComponent<tv::BoxCollider2D>();
      factory->eraseMaterial = std::make_shared<tv::Material>(tv::Shader::spriteMasked);
    });
    world.loadScene("bench");
    world.runFrame(1.0f / 60.0f);
    mainBG->getComponent<tarvik::Image>()->SetMaskDefault();
    for (int i = 0; i < kLayers; ++i) factory->CreateNewLayer(picture(static_cast<uint8_t>(i)));
  }

  std::vector<tv::TexturePtr> masks() const {
    std::vector<tv::TexturePtr> out{mainBG->getComponent<tarvik::Image>()->mask()};
    for (tv::Transform* t : mainBG->transform().children())
      out.push_back(t->gameObject().getComponent<tarvik::Image>()->mask());
    return out;
  }
};

constexpr size_t kMaskBytes = kSide * kSide * sizeof(tv::Color32);

void BM_MemcpyMasks(benchmark::State& state) {
  Canvas canvas;
  const std::vector<tv::TexturePtr> masks = canvas.masks();
  std::vector<std::vector<tv::Color32>> copies(masks.size(),
                                               std::vector<tv::Color32>(kSide * kSide));
  for (auto _ : state) {
    for (size_t i = 0; i < masks.size(); ++i)
      std::memcpy(copies[i].data(), masks[i]->data(), kMaskBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMaskBytes * masks.size()));
}
BENCHMARK(BM_MemcpyMasks)->Unit(benchmark::kMicrosecond);

// Every mask written since the last step: every one is copied.
void BM_SaveStateEveryMaskChanged(benchmark::State& state) {
  Canvas canvas;
  const std::vector<tv::TexturePtr> masks = canvas.masks();
  for (auto _ : state) {
    state.PauseTiming();
    for (const tv::TexturePtr& m : masks) m->apply();
    state.ResumeTiming();
    canvas.history->SaveState();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMaskBytes * masks.size()));
}
BENCHMARK(BM_SaveStateEveryMaskChanged)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOneMask(benchmark::State& state) {
  Canvas canvas;
  const tv::TexturePtr mask = canvas.masks()[5];
  std::vector<tv::Color32> copy(kSide * kSide);
  for (auto _ : state) {
    std::memcpy(copy.data(), mask->data(), kMaskBytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMaskBytes));
}
BENCHMARK(BM_MemcpyOneMask)->Unit(benchmark::kMicrosecond);

// One erased layer: its mask is copied, the other thirty are shared with the last step.
void BM_SaveStateOneMaskChanged(benchmark::State& state) {
  Canvas canvas;
  const tv::TexturePtr mask = canvas.masks()[5];
  for (auto _ : state) {
    mask->apply();
    canvas.history->SaveState();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kMaskBytes));
}
BENCHMARK(BM_SaveStateOneMaskChanged)->Unit(benchmark::kMicrosecond);

// A moved layer: no mask is copied.
void BM_SaveStateNothingChanged(benchmark::State& state) {
  Canvas canvas;
  for (auto _ : state) {
    canvas.history->SaveState();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveStateNothingChanged)->Unit(benchmark::kMicrosecond);

// Ten steps that each move one layer hold one step's masks; steps that each copied every mask
// would hold ten times that. A memory figure: the time includes building the canvas.
void BM_HistoryMemoryOfTenMoves(benchmark::State& state) {
  size_t held = 0, oneStep = 0;
  for (auto _ : state) {
    Canvas canvas;
    oneStep = canvas.masks().size() * kMaskBytes;
    std::vector<tv::Transform*> layers = canvas.mainBG->transform().children();
    for (size_t i = 0; i < 10; ++i) {
      layers[i]->setPosition({0.5f, 0.25f * static_cast<float>(i), 0});
      canvas.history->SaveState();
    }
    held = canvas.history->historyBytes();
  }
  state.counters["historyMB"] = static_cast<double>(held) / (1 << 20);
  state.counters["oneStepMB"] = static_cast<double>(oneStep) / (1 << 20);
  state.counters["copyingEveryMaskMB"] = static_cast<double>(10 * oneStep) / (1 << 20);
}
BENCHMARK(BM_HistoryMemoryOfTenMoves)->Unit(benchmark::kMicrosecond)->Iterations(5);

void BM_Load(benchmark::State& state) {
  Canvas canvas;
  canvas.history->SaveState();
  const size_t bytes = kSide * kSide * sizeof(tv::Color32) * (kLayers + 1);
  for (auto _ : state) {
    canvas.history->Load();
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
