// The layout pass a window resize costs, on the editing scene with a photo and twelve layers:
// every area placed again for the new shape, cameras and canvas view included; beside it a
// frame of the same scene with no resize, and the pass with its frame.
#include <benchmark/benchmark.h>

#include <utility>

#include "main_session.h"
#include "scenes/layout_director.h"

namespace {

constexpr std::pair<int, int> kShapes[] = {{720, 1280},  {1080, 1920}, {1080, 2340}, {1536, 2048},
                                           {1920, 1080}, {2560, 1080}, {180, 320}};

tvbench::MainSession& session() {
  static tvbench::MainSession s(12, "layout");
  return s;
}

void BM_LayoutPass(benchmark::State& state) {
  tvbench::MainSession& s = session();
  auto* director = s.world().findObjectOfType<tarvik::LayoutDirector>(true);
  if (!s.ok() || !director) {
    state.SkipWithError("no scene");
    return;
  }
  const auto [w, h] = kShapes[state.range(0)];
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
  bool there = false;
  for (auto _ : state) {
    // To the shape and back, so that every pass lays a new shape out.
    const auto [pw, ph] = there ? std::pair{1080, 1920} : std::pair{w, h};
    s.world().setScreenSize(pw, ph);
    director->Arrange(pw, ph);
    there = !there;
  }
  s.world().setScreenSize(1080, 1920);
  s.host().runFrame({});
}
BENCHMARK(BM_LayoutPass)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_FrameWithoutResize(benchmark::State& state) {
  tvbench::MainSession& s = session();
  for (auto _ : state) s.host().runFrame({});
}
BENCHMARK(BM_FrameWithoutResize)->Unit(benchmark::kMicrosecond);

void BM_FrameWithResize(benchmark::State& state) {
  tvbench::MainSession& s = session();
  bool wide = false;
  for (auto _ : state) {
    s.world().setScreenSize(wide ? 1080 : 1920, wide ? 1920 : 1080);
    s.host().runFrame({});
    wide = !wide;
  }
  s.world().setScreenSize(1080, 1920);
  s.host().runFrame({});
}
BENCHMARK(BM_FrameWithResize)->Unit(benchmark::kMicrosecond);

}  // namespace
