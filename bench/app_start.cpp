// Start-up of the app on its Main scene at 1080 x 1920, headless: the time from the start to
// the first drawn frame and the peak resident memory then, beside the same start with the
// library's pictures decoded before the first frame (the world given no background jobs, as
// the app once started) and the time until the library has arrived. Each start runs in a
// child process of its own (forked from this small one), so its peak memory is its own.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/headless_options.h"
#include "platform/host/headless_host.h"
#include "platform/scene/jobs.h"
#include "scenes/main_scene.h"

namespace {

using Clock = std::chrono::steady_clock;

// Peak resident memory of this process so far, in MB.
double peakMB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// What a child reports: ms and MB at the first drawn frame, ms once the library has arrived.
using Figures = std::array<double, 3>;

Figures startOnce(bool libraryInTheBackground) {
  const Clock::time_point t0 = Clock::now();
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("tarvik_bench_start_" + std::to_string(::getpid()));
  tv::HostOptions o = tarvik_bench::headlessOptions(dir);
  o.width = 1080;
  o.height = 1920;
  std::string error;
  std::unique_ptr<tv::HeadlessHost> host = tv::HeadlessHost::create(o, error);
  if (!host) return {};
  tv::World& world = host->world();
  if (!libraryInTheBackground) world.provide<tv::Jobs>(nullptr);
  tarvik::registerMainScene(world);
  world.loadScene(tarvik::kMainSceneName);
  // The first frame, drawn; its background jobs are not yet followed up.
  world.runFrame(1 / 60.0f);
  host->device().drawNow(world);
  auto ms = [&t0] { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); };
  const Figures first{ms(), peakMB(), 0};
  // The next frame follows the jobs up (a headless host waits for them).
  host->services().endFrame();
  host->runFrame({});
  host->device().drawNow(world);
  Figures out = first;
  out[2] = ms();
  host.reset();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return out;
}

// Runs startOnce in a child and reads its figures back through a pipe.
bool startInAChild(bool background, Figures& figures) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const Figures f = startOnce(background);
    const bool written = ::write(fds[1], f.data(), sizeof f) == static_cast<ssize_t>(sizeof f);
    ::_exit(written && f[0] > 0 ? 0 : 1);
  }
  ::close(fds[1]);
  const bool read = pid > 0 && ::read(fds[0], figures.data(), sizeof figures) ==
                                   static_cast<ssize_t>(sizeof figures);
  ::close(fds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToFirstFrame(benchmark::State& state) {
  const bool background = state.range(0) != 0;
  Figures sum{};
  int runs = 0;
  for (auto _ : state) {
    Figures f{};
    if (!startInAChild(background, f)) return state.SkipWithError("the child failed");
    for (size_t i = 0; i < f.size(); ++i) sum[i] += f[i];
    ++runs;
    state.SetIterationTime(f[0] / 1000.0);
  }
  state.SetLabel(background ? "library in the background" : "library decoded first (anchor)");
  state.counters["first_frame_ms"] = sum[0] / runs;
  state.counters["peak_MB"] = sum[1] / runs;
  state.counters["library_shown_ms"] = sum[2] / runs;
}
BENCHMARK(BM_StartToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
