// The worst frame of the taps that used to stall the window, on the real Main scene at
// 1080 x 1920 drawn headless: picking a 12-megapixel JPEG (as the background photo and as a
// layer), changing the language, and tapping Save until the preview and its pop-up show.
// Each frame is timed as the window runs it (input, scene, drawing), with the world's
// background jobs running on their worker and followed up at the ends of frames as they
// finish, frames paced at 60 Hz; the anchor, in the same run, is the same session with the world
// given no background jobs, so that all of it happens in the frame as it once did. Settings writes
// go to their own thread in both; their anchor is the two-flush write of the settings file
// itself, timed on its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "bench/headless_options.h"
#include "platform/core/log.h"
#include "platform/host/headless_host.h"
#include "platform/host/script_runner.h"
#include "platform/io/file_io.h"
#include "platform/scene/jobs.h"
#include "platform/scene/world.h"
#include "scenes/main_scene.h"
#include "tests/io/jpeg_writer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A 4000 x 3000 photo-like JPEG, made once.
const fs::path& photo12mp() {
  static const fs::path file = fs::temp_directory_path() / "tarvik-bench-photo12mp.jpg";
  static const bool made = [] {
    if (fs::exists(file)) return true;
    const auto bytes = tv::testing::writeJpeg(
        4000, 3000, tv::testing::JpegInk::rgb,
        [](int x, int y, uint8_t* p) {
          p[0] = static_cast<uint8_t>(60 + x / 25);
          p[1] = static_cast<uint8_t>(90 + ((x ^ y) & 63));
          p[2] = static_cast<uint8_t>(40 + y / 25);
        },
        90);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return true;
  }();
  (void)made;
  return file;
}

// The scripted host, each frame drawn and timed; background jobs of its own where asked.
class TimedSession : public tv::ScriptTarget {
 public:
  explicit TimedSession(bool background) {
    dir_ = fs::temp_directory_path() / ("tarvik_bench_hitch_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "pictures");
    tv::HostOptions o = tarvik_bench::headlessOptions(dir_, "en");
    o.width = 1080;
    o.height = 1920;
    // As in a window: drafts are written on their own thread, not waited for.
    o.headless = false;
    std::string error;
    host_ = tv::HeadlessHost::create(o, error);
    if (!host_) {
      tv::logError(error);
      return;
    }
    if (background) jobs_ = std::make_unique<tv::Jobs>(tv::Jobs::Mode::background);
    host_->world().provide<tv::Jobs>(jobs_.get());
    runner_ = std::make_unique<tv::ScriptRunner>(*this);
    tarvik::registerMainScene(host_->world());
    host_->world().loadScene(tarvik::kMainSceneName);
    settle();
  }
  ~TimedSession() override {
    runner_.reset();
    jobs_.reset();
    host_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  bool ok() const { return host_ != nullptr; }

  // Runs the script, then frames until every background job is followed up; the worst frame
  // in ms.
  double worst(const std::string& script) {
    worst_ = 0;
    if (const tv::ScriptOutcome out = runner_->run(script); out.exitCode != 0) {
      tv::logError(out.message);
      return -1;
    }
    settle();
    return worst_;
  }
  // Frames until the background jobs are done (at most ten seconds of them).
  void settle() {
    for (int i = 0; i < 600 && (i < 3 || (jobs_ && !jobs_->idle())); ++i) runFrame({});
  }

  tv::World& world() override { return host_->world(); }
  void runFrame(const tv::InputState& input) override {
    const Clock::time_point t0 = Clock::now();
    host_->runFrame(input);
    host_->device().drawNow(host_->world());
    if (jobs_) jobs_->endFrame();
    worst_ = std::max(worst_, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    // Paced as a window at 60 Hz, which leaves the background its share of the machine.
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  bool writeShot(const fs::path& file) override { return host_->writeShot(file); }
  tv::ScriptedGallery* scriptedGallery() override { return host_->scriptedGallery(); }
  bool quitRequested() const override { return host_->quitRequested(); }

 private:
  fs::path dir_;
  std::unique_ptr<tv::HeadlessHost> host_;
  std::unique_ptr<tv::Jobs> jobs_;
  std::unique_ptr<tv::ScriptRunner> runner_;
  double worst_ = 0;
};

const char* label(bool background) {
  return background ? "background jobs" : "all in the frame (anchor)";
}

// The worst frame of each run, added up for the mean and the worst of all.
class WorstFrames {
 public:
  // False (and the benchmark skipped) when the run's script failed (w < 0).
  bool add(benchmark::State& state, double w) {
    if (w < 0) {
      state.SkipWithError("the script failed");
      return false;
    }
    sum_ += w;
    most_ = std::max(most_, w);
    ++runs_;
    state.SetIterationTime(w / 1000.0);
    return true;
  }
  void report(benchmark::State& state) const {
    state.SetLabel(label(state.range(0) != 0));
    state.counters["worst_frame_ms"] = sum_ / runs_;
    state.counters["worst_of_all_ms"] = most_;
  }

 private:
  double sum_ = 0;
  double most_ = 0;
  int runs_ = 0;
};

// Each run starts from the start screen, picks the photo and lays it on as a layer too.
void BM_PickA12MegapixelJpeg(benchmark::State& state) {
  const std::string file = photo12mp().string();
  WorstFrames frames;
  for (auto _ : state) {
    state.PauseTiming();
    TimedSession s(state.range(0) != 0);
    if (!s.ok()) return state.SkipWithError("no host");
    state.ResumeTiming();
    // One after the other (the arguments of a call have no order).
    const double background = s.worst("tap buttonSelectImage\npick " + file + "\nframes 2");
    const double layer = s.worst("tap buttonImportLayer\npick " + file + "\nframes 2");
    const double w = background < 0 || layer < 0 ? -1 : std::max(background, layer);
    if (!frames.add(state, w)) return;
  }
  frames.report(state);
}
BENCHMARK(BM_PickA12MegapixelJpeg)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

void BM_ChangeTheLanguage(benchmark::State& state) {
  TimedSession s(state.range(0) != 0);
  if (!s.ok()) return state.SkipWithError("no host");
  WorstFrames frames;
  for (auto _ : state) {
    const double w = s.worst("tap buttonLanguage\nframes 2");
    if (!frames.add(state, w)) return;
  }
  frames.report(state);
}
BENCHMARK(BM_ChangeTheLanguage)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// The anchor of the language change's stall: the settings file written with its two
// flushes, as the frame once did.
void BM_SettingsWriteWithFlushes(benchmark::State& state) {
  const fs::path file =
      fs::temp_directory_path() / ("tarvik_bench_settings_" + std::to_string(::getpid()) + ".txt");
  const std::string text = "language=2\n";
  for (auto _ : state) tv::writeFileAtomic(file, std::vector<uint8_t>(text.begin(), text.end()));
  std::error_code ec;
  fs::remove(file, ec);
}
BENCHMARK(BM_SettingsWriteWithFlushes)->Unit(benchmark::kMillisecond);

// Save tapped on a composition of the photo and three library pictures: the preview, the
// pop-up and the album write until the toast.
void BM_TapSave(benchmark::State& state) {
  const std::string file = photo12mp().string();
  WorstFrames frames;
  for (auto _ : state) {
    state.PauseTiming();
    TimedSession s(state.range(0) != 0);
    if (!s.ok()) return state.SkipWithError("no host");
    if (s.worst("tap buttonSelectImage\npick " + file + "\nframes 2") < 0 ||
        s.worst("tap itemImage 0\ntap itemImage 1\ntap itemImage 2\nframes 2") < 0)
      return state.SkipWithError("the script failed");
    state.ResumeTiming();
    const double preview = s.worst("tap buttonSave\nframes 2");
    const double saved = s.worst("tap buttonSaveDisk\nframes 2");
    const double w = preview < 0 || saved < 0 ? -1 : std::max(preview, saved);
    if (!frames.add(state, w)) return;
  }
  frames.report(state);
}
BENCHMARK(BM_TapSave)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
