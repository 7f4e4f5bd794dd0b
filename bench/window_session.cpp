// A scripted session of the real program in a 540 x 960 window on a private Xvfb display: a
// photo picked, 30 library pictures laid on it, and the top one dragged for 240 frames. The
// CPU (all threads) and wall time a frame of the drag costs are the whole run's less a run of
// the same script without the drag, over the frames of the drag. Drawn as the window chooses
// (in software on Xvfb, whose OpenGL rasterises on the CPU), in software asked for by name,
// and on the GPU asked for by name (llvmpipe); the anchor in the same run is the same script
// headless, where frames are not drawn: the scene's own work a frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/xvfb_display.h"
#include "platform/image/texture.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace {

namespace fs = std::filesystem;

constexpr int kLayers = 30;
constexpr int kDragFrames = 240;

enum class Drawing { software, gpu, headless, chosen };

struct Run {
  bool ok = false;
  double cpu = 0, wall = 0;  // seconds
};

// Runs the program to its end and reads the CPU it used.
Run runToEnd(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = tvbench::spawn(argv, env);
  if (pid <= 0) return {};
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return {};
  Run r;
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  r.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  r.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  return r;
}

// The session's script; with the drag's frames or without them.
std::string script(const fs::path& photo, bool drag) {
  std::string s = "frames 2\ntap buttonSelectImage\npick " + photo.string() + "\nframes 3\n";
  for (int i = 0; i < kLayers; ++i) s += "tap itemImage " + std::to_string(i % 3) + "\n";
  // New layers arrive at the canvas's centre, the last one selected and on top.
  s += "frames 10\nwdown 0 1.1\n";
  if (drag)
    for (int i = 0; i < kDragFrames; ++i) {
      const float a = static_cast<float>(i) * 0.2f;
      s += "wmove " + std::to_string(0.4f * std::cos(a)) + " " +
           std::to_string(1.1f + 0.4f * std::sin(a)) + "\n";
    }
  return s + "up\nframes 2\n";
}

void BM_WindowDragOver30Layers(benchmark::State& state) {
  const auto drawing = static_cast<Drawing>(state.range(0));
  const std::string program = std::string(TARVIK_BINARY_DIR) + "/tarvik";
  if (!fs::exists(tvbench::kXvfb) || !fs::exists(program))
    return state.SkipWithError("needs Xvfb and the program");
  const fs::path dir = fs::temp_directory_path() / ("tarvik_window_" + std::to_string(::getpid()));
  fs::create_directories(dir / "pictures");
  tv::Texture2D picture(960, 720);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 960; ++x)
      picture.setPixel32(x, y, {static_cast<uint8_t>(x / 4), static_cast<uint8_t>(y / 3), 90, 255});
  const fs::path photo = dir / "photo.png";
  tv::writeFileAtomic(photo, *tv::encodePng(picture));
  const fs::path withDrag = dir / "drag.txt", without = dir / "setup.txt";
  std::ofstream(withDrag) << script(photo, true);
  std::ofstream(without) << script(photo, false);

  double cpuSum = 0, wallSum = 0;
  int runs = 0;
  for (auto _ : state) {
    tvbench::Display display;
    if (drawing != Drawing::headless && !display.ok())
      return state.SkipWithError("no X display could be started");
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    if (drawing != Drawing::headless) {
      env.push_back("DISPLAY=" + display.name());
      env.push_back("SDL_VIDEODRIVER=x11");
    }
    if (drawing == Drawing::software) env.push_back("SDL_RENDER_DRIVER=software");
    if (drawing == Drawing::gpu) env.push_back("SDL_RENDER_DRIVER=opengl");
    auto argvFor = [&](const fs::path& s) {
      std::vector<std::string> argv{program,
                                    "--size",
                                    "540x960",
                                    "--resources",
                                    std::string(TARVIK_BINARY_DIR) + "/resources",
                                    "--data-dir",
                                    (dir / "data").string(),
                                    "--pictures-dir",
                                    (dir / "pictures").string(),
                                    "--script",
                                    s.string()};
      if (drawing == Drawing::headless) argv.insert(argv.begin() + 1, "--headless");
      return argv;
    };
    const Run full = runToEnd(argvFor(withDrag), env);
    const Run base = runToEnd(argvFor(without), env);
    if (!full.ok || !base.ok) return state.SkipWithError("the program failed");
    const double cpu = (full.cpu - base.cpu) / kDragFrames;
    const double wall = (full.wall - base.wall) / kDragFrames;
    cpuSum += cpu;
    wallSum += wall;
    ++runs;
    state.SetIterationTime(cpu);
  }
  fs::remove_all(dir);
  static const char* const kNames[] = {"software window", "GPU window (llvmpipe)",
                                       "headless, not drawn (anchor)", "window as it chooses"};
  state.SetLabel(kNames[state.range(0)]);
  state.counters["cpu_ms_per_frame"] = 1000 * cpuSum / runs;
  state.counters["wall_ms_per_frame"] = 1000 * wallSum / runs;
}
BENCHMARK(BM_WindowDragOver30Layers)
    ->Arg(static_cast<int>(Drawing::chosen))
    ->Arg(static_cast<int>(Drawing::software))
    ->Arg(static_cast<int>(Drawing::gpu))
    ->Arg(static_cast<int>(Drawing::headless))
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
