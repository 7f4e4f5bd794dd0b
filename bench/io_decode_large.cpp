// Loading a 64-megapixel photo (8000 x 8000, as JPEG and as PNG) as a 512-bounded picture,
// beside ImageMagick's `convert -resize 512x512` of the same file. Each run happens in a
// child process of its own, so that its peak resident memory (peak_MB, from the child's
// resource usage) is its own; time is from start to exit for both, so the loader's figure
// includes a fork and convert's its program start.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/io/image_loader.h"
#include "tests/io/jpeg_writer.h"
#include "tests/io/png_writer.h"

extern char** environ;

namespace {

constexpr int kSide = 8000;
constexpr int kBound = 512;

std::filesystem::path folder() {
  return std::filesystem::temp_directory_path() / "tarvik-bench-decode";
}

// Photo-like: smooth shading with sensor-like noise.
void photoPixel(int x, int y, uint8_t* p) {
  static thread_local std::mt19937 rng(11);
  std::uniform_int_distribution<int> noise(-6, 6);
  auto byte = [](float v) { return static_cast<uint8_t>(std::fmin(255.0f, std::fmax(0.0f, v))); };
  const float fx = static_cast<float>(x) / kSide, fy = static_cast<float>(y) / kSide;
  const float shade = 0.5f + 0.5f * std::sin(fx * 23.0f + fy * 11.0f);
  p[0] = byte(60 + 150 * fx + noise(rng));
  p[1] = byte(90 + 120 * shade + noise(rng));
  p[2] = byte(40 + 100 * fy + noise(rng));
}

void write(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// The two files, made once per machine.
const std::filesystem::path& photo(bool png) {
  static const std::filesystem::path jpeg = folder() / "photo64.jpg",
                                     plain = folder() / "photo64.png";
  static const bool made = [] {
    std::filesystem::create_directories(folder());
    if (!std::filesystem::exists(jpeg))
      write(jpeg, tv::testing::writeJpeg(kSide, kSide, tv::testing::JpegInk::rgb, photoPixel, 90));
    if (!std::filesystem::exists(plain)) {
      tv::testing::PngForm form;
      form.colourType = PNG_COLOR_TYPE_RGB;
      write(plain, tv::testing::writePngRows(kSide, kSide, form, photoPixel));
    }
    return true;
  }();
  (void)made;
  return png ? plain : jpeg;
}

struct ChildRun {
  bool ok = false;
  double peakMB = 0;
};

// Waits for a child and reads its peak resident memory.
ChildRun reap(pid_t pid) {
  int status = 0;
  rusage usage{};
  if (pid <= 0 || ::wait4(pid, &status, 0, &usage) != pid) return {};
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0,
          static_cast<double>(usage.ru_maxrss) / 1024};
}

void report(benchmark::State& state, const std::vector<double>& peaks) {
  double most = 0;
  for (double p : peaks) most = std::fmax(most, p);
  state.counters["peak_MB"] = most;
}

void BM_LoadScaled(benchmark::State& state, bool png) {
  const std::filesystem::path& file = photo(png);
  std::vector<double> peaks;
  for (auto _ : state) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      const tv::ImageLoad load = tv::decodeImageFile(file, kBound);
      ::_exit(load.texture && load.texture->width() == kBound ? 0 : 1);
    }
    const ChildRun run = reap(pid);
    if (!run.ok) state.SkipWithError("the photo did not load");
    peaks.push_back(run.peakMB);
  }
  report(state, peaks);
}

void BM_ImageMagickResize(benchmark::State& state, bool png) {
  const std::filesystem::path& file = photo(png);
  const std::string in = file.string(), out = (folder() / "resized.png").string();
  std::vector<double> peaks;
  for (auto _ : state) {
    std::vector<std::string> args = {"/usr/bin/convert", in, "-resize", "512x512", out};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
    const ChildRun run = reap(pid);
    if (!run.ok) state.SkipWithError("convert failed (is ImageMagick installed?)");
    peaks.push_back(run.peakMB);
  }
  report(state, peaks);
}

BENCHMARK_CAPTURE(BM_LoadScaled, jpeg, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageMagickResize, jpeg, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LoadScaled, png, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ImageMagickResize, png, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
