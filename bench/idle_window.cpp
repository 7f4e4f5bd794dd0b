// CPU an idle window costs: the real program in a window on a private Xvfb display, left alone
// on the start screen and on the editing screen (a photo named on the command line), its CPU
// time read from /proc over ten seconds after a settling time. Run beside an earlier build
// with TARVIK_IDLE_ANCHOR=/path/to/that/tarvik, which is measured the same way.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/xvfb_display.h"
#include "platform/image/texture.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace {

namespace fs = std::filesystem;
using tvbench::Display;
using tvbench::kXvfb;
using tvbench::spawn;
using tvbench::stop;
using namespace std::chrono_literals;

// User and system CPU seconds of a process so far, and its threads.
bool cpu(pid_t pid, double& seconds, int& threads) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  const size_t close = all.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  std::vector<std::string> f;
  while (rest >> field) f.push_back(field);
  // After the name: state is field 3, utime 14, stime 15, threads 20.
  if (f.size() < 18) return false;
  const double tick = static_cast<double>(::sysconf(_SC_CLK_TCK));
  seconds = (std::stod(f[11]) + std::stod(f[12])) / tick;
  threads = std::stoi(f[17]);
  return true;
}

void idleWindow(benchmark::State& state, std::string program, bool editing) {
  if (!fs::exists(kXvfb) || !fs::exists(program)) {
    state.SkipWithError("needs Xvfb and the program");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("tarvik_idle_" + std::to_string(::getpid()));
  fs::create_directories(dir / "pictures");
  std::vector<std::string> argv{program,
                                "--resources",
                                std::string(TARVIK_BINARY_DIR) + "/resources",
                                "--data-dir",
                                (dir / "data").string(),
                                "--pictures-dir",
                                (dir / "pictures").string()};
  if (editing) {
    tv::Texture2D photo(640, 480);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        photo.setPixel32(x, y, {static_cast<uint8_t>(x / 3), static_cast<uint8_t>(y / 2), 90, 255});
    const fs::path file = dir / "photo.png";
    tv::writeFileAtomic(file, *tv::encodePng(photo));
    argv.push_back(file.string());
  }
  for (auto _ : state) {
    Display display;
    if (!display.ok()) {
      state.SkipWithError("no X display could be started");
      break;
    }
    const pid_t app =
        spawn(argv, {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"});
    std::this_thread::sleep_for(3s);  // starts, draws its screen, settles
    double before = 0, after = 0;
    int threads = 0;
    const bool read = cpu(app, before, threads);
    const auto t0 = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(10s);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const bool readAgain = cpu(app, after, threads);
    stop(app);
    if (!read || !readAgain) {
      state.SkipWithError("the program did not stay up");
      break;
    }
    state.SetIterationTime(after - before);
    state.counters["cpu_percent"] = 100 * (after - before) / wall;
    state.counters["threads"] = threads;
  }
  fs::remove_all(dir);
}

const std::string kThisBuild = std::string(TARVIK_BINARY_DIR) + "/tarvik";

void registerAll() {
  auto add = [](const char* name, const std::string& program, bool editing) {
    benchmark::RegisterBenchmark(name, idleWindow, program, editing)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  };
  add("IdleWindow/start", kThisBuild, false);
  add("IdleWindow/editing", kThisBuild, true);
  if (const char* anchor = std::getenv("TARVIK_IDLE_ANCHOR")) {
    add("IdleWindowAnchor/start", anchor, false);
    add("IdleWindowAnchor/editing", anchor, true);
  }
}

const int kRegistered = (registerAll(), 0);

}  // namespace
