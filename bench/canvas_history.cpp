// The history's cost against the plain copy of the same bytes: recording a step of a canvas
// with 30 layers (and the background), each with a 256 x 256 mask, when every mask changed,
// when one did and when none did; rebuilding the canvas from a step; and the memory of ten
// steps that each move one layer. The memcpy baselines copy the same masks into buffers that
// already exist.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "canvas_bench_world.h"

namespace {

constexpr int kLayers = 30;
constexpr int kSide = 256;  // pictures and masks
using Canvas = bench::Canvas;

constexpr size_t kMaskBytes = kSide * kSide * sizeof(tv::Color32);

void BM_MemcpyMasks(benchmark::State& state) {
  Canvas canvas(kLayers, kSide);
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
  Canvas canvas(kLayers, kSide);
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
  Canvas canvas(kLayers, kSide);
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
  Canvas canvas(kLayers, kSide);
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
  Canvas canvas(kLayers, kSide);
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
    Canvas canvas(kLayers, kSide);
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
  Canvas canvas(kLayers, kSide);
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
