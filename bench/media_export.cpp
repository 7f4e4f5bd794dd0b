// The saved picture of the Main scene's editing screen with 30 library layers, at 1080 x 1920
// headless: drawn offscreen from the photo's full-resolution copy (what a save does), and its
// PNG encoding, beside the screen read-back that the app's saves used to be (the whole frame
// drawn from scratch and read back). And the largest export, 4096 pixels on its long side
// from a 12-megapixel photo: the whole of it (drawing, encoding, writing) and the main
// thread's share (recording what the cameras show; the rest runs on the worker).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>

#include "main_session.h"
#include "media/take_photo.h"
#include "platform/render/render_device.h"

namespace {

constexpr int kLayers = 30;

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

// This thread's processor time: what the main thread spends, whatever else the machine runs.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

tarvik::TakePhoto* takePhotoOf(tvbench::MainSession& s) {
  return s.world().findObjectOfType<tarvik::TakePhoto>(true);
}

// One save's snapshot, from the save button's press to the picture drawn: the main thread's
// share (the press) and the whole. The preview is closed again after it.
struct Snapshot {
  tv::TexturePtr picture;
  double mainMs = 0, mainCpuMs = 0, totalMs = 0;
};

Snapshot snapshot(tvbench::MainSession& s) {
  Snapshot out;
  const auto start = Clock::now();
  const double cpu = threadCpuMs();
  s.manager()->SaveImage();
  out.mainCpuMs = threadCpuMs() - cpu;
  out.mainMs = msSince(start);
  // Scripted runs end each frame with the background work done and followed up.
  s.host().runFrame({});
  out.picture = takePhotoOf(s)->GetImage();
  out.totalMs = msSince(start);
  s.manager()->ExitPreview();
  s.host().runFrame({});
  return out;
}

void report(benchmark::State& state, const std::vector<Snapshot>& runs) {
  if (runs.empty() || !runs.back().picture) return;
  double main = 0, worst = 0, worstCpu = 0;
  for (const Snapshot& r : runs) {
    main += r.mainMs;
    worst = std::max(worst, r.mainMs);
    worstCpu = std::max(worstCpu, r.mainCpuMs);
  }
  state.counters["main_ms"] = main / static_cast<double>(runs.size());
  state.counters["main_worst_ms"] = worst;
  state.counters["main_worst_cpu_ms"] = worstCpu;
  state.counters["width"] = runs.back().picture->width();
  state.counters["height"] = runs.back().picture->height();
}

// range(0): the photo's long side (512: no sharper copy than the editing one).
void BM_ExportSnapshot(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  tvbench::MainSession session(kLayers, "export", side, side * 3 / 4);
  if (!session.ok() || !takePhotoOf(session)) return state.SkipWithError("no session");
  std::vector<Snapshot> runs;
  for (auto _ : state) {
    runs.push_back(snapshot(session));
    if (!runs.back().picture) return state.SkipWithError("no picture");
  }
  report(state, runs);
}
BENCHMARK(BM_ExportSnapshot)
    ->ArgName("photo")
    ->Arg(512)
    ->Arg(1200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(8);

// The 1080 x 1920 picture's encoding.
void BM_ExportSnapshotPngEncode(benchmark::State& state) {
  tvbench::MainSession session(kLayers, "export_png", 512, 384);
  if (!session.ok() || !takePhotoOf(session)) return state.SkipWithError("no session");
  const tv::TexturePtr picture = snapshot(session).picture;
  if (!picture) return state.SkipWithError("no picture");
  size_t bytes = 0;
  for (auto _ : state) {
    const auto png = tv::encodePng(*picture);
    if (!png) return state.SkipWithError("not encoded");
    bytes = png->size();
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportSnapshotPngEncode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: the same editing screen drawn whole into the 1080 x 1920 screen and read back.
void BM_ScreenReadBack(benchmark::State& state) {
  tvbench::MainSession session(kLayers, "export_readback");
  if (!session.ok()) return state.SkipWithError("no session");
  tv::RenderDevice& device = session.host().device();
  device.setFrameCache(false);
  for (auto _ : state) {
    device.drawNow(session.world());
    const tv::TexturePtr shot = device.screenshot();
    if (!shot) return state.SkipWithError("the screen cannot be read");
    benchmark::DoNotOptimize(shot->data());
  }
}
BENCHMARK(BM_ScreenReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 4096-pixel export from a 4096 x 3072 photo: snapshot, PNG encoding and the atomic write,
// as a save into the album does them.
void BM_Export4096Whole(benchmark::State& state) {
  tvbench::MainSession session(kLayers, "export_4096", 4096, 3072);
  if (!session.ok() || !takePhotoOf(session)) return state.SkipWithError("no session");
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "tarvik_bench_export_4096.png";
  std::vector<Snapshot> runs;
  for (auto _ : state) {
    runs.push_back(snapshot(session));
    if (!runs.back().picture) return state.SkipWithError("no picture");
    const auto png = tv::encodePng(*runs.back().picture);
    if (!png || !tv::writeFileAtomic(file, *png)) return state.SkipWithError("not written");
  }
  report(state, runs);
  std::error_code ec;
  std::filesystem::remove(file, ec);
}
BENCHMARK(BM_Export4096Whole)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
