// The scripted host on the real Main scene: a headless frame without drawing, a frame drawn
// for a screenshot, the state dump, and parsing a long script.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/headless_options.h"
#include "platform/core/log.h"
#include "platform/host/headless_host.h"
#include "platform/host/script.h"
#include "platform/host/state_dump.h"
#include "scenes/main_scene.h"

namespace {

// Times four pieces of host work, three of them on a MainHost that each benchmark builds before
// its loop. The constructor makes the host over a temporary folder named by process id, loads the
// scene and runs one frame, so that first frame stays out of the figures. If no host can be made,
// `host` stays null and the benchmarks skip with an error before using it.
struct MainHost {
  MainHost() {
    dir = std::filesystem::temp_directory_path() / ("tarvik_bench_" + std::to_string(::getpid()));
    const tv::HostOptions o = tarvik_bench::headlessOptions(dir);
    std::string error;
    host = tv::HeadlessHost::create(o, error);
    if (!host) {
      tv::logError(error);
      return;
    }
    tarvik::registerMainScene(host->world());
    host->world().loadScene(tarvik::kMainSceneName);
    host->runFrame({});
  }
  ~MainHost() {
    // The host goes before its folder is removed; as members, it would otherwise outlive this
    // body.
    host.reset();
    std::error_code ec;
    // With `ec` a failed removal is ignored instead of throwing out of a destructor.
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::unique_ptr<tv::HeadlessHost> host;
};

void BM_HeadlessFrame(benchmark::State& state) {
  MainHost m;
  if (!m.host) return state.SkipWithError("no host");
  tv::InputState in;
  for (auto _ : state) m.host->runFrame(in);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawnFrame1080x1920(benchmark::State& state) {
  MainHost m;
  if (!m.host) return state.SkipWithError("no host");
  for (auto _ : state) {
    // The draw and the reading of its picture are timed together.
    m.host->device().drawNow(m.host->world());
    benchmark::DoNotOptimize(m.host->device().screenshot());
  }
}
BENCHMARK(BM_DrawnFrame1080x1920)->Unit(benchmark::kMillisecond);

void BM_StateDump(benchmark::State& state) {
  MainHost m;
  if (!m.host) return state.SkipWithError("no host");
  const tv::StateDump& dump = *m.host->world().service<tv::StateDump>();
  for (auto _ : state) benchmark::DoNotOptimize(dump.build(m.host->world()).dump(2));
}
BENCHMARK(BM_StateDump)->Unit(benchmark::kMicrosecond);

void BM_ParseScript1000Lines(benchmark::State& state) {
  std::string text;
  // 250 rounds of four lines make the 1000, built once outside the timing.
  for (int i = 0; i < 250; ++i)
    text += "down 10 20\nmove 30.5 40\nup  # lift\ntap buttonSelectImage 1\n";
  for (auto _ : state) benchmark::DoNotOptimize(tv::parseScript(text));
}
BENCHMARK(BM_ParseScript1000Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
