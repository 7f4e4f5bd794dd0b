// PNG encoding of a full-screen picture, beside ImageMagick's encoder of the same pixels.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/io/png_codec.h"

// Times the encoding of one synthetic image in two ways: in this process through tv::encodePng,
// and by spawning the convert program on the same raw pixels. Both benchmarks read a texture that
// is built on first use and then shared, and both ask for it before their loops, so building it is
// not timed. Each reports file_MB, so that speed can be read against compression.
extern char** environ;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Photo-like content: smooth shading with sensor-like noise, opaque.
tv::Texture2D makePicture() {
  tv::Texture2D tex(kWidth, kHeight);
  // The fixed seed repeats the same noise from run to run, which keeps times and file sizes
  // comparable.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> noise(-6, 6);
  auto clampByte = [](float v) {
    return static_cast<uint8_t>(std::fmin(255.0f, std::fmax(0.0f, v)));
  };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float fx = static_cast<float>(x) / kWidth, fy = static_cast<float>(y) / kHeight;
      const float shade = 0.5f + 0.5f * std::sin(fx * 9.0f + fy * 4.0f);
      tex.setPixel32(
          x, y,
          {clampByte(60 + 150 * fx + noise(rng)), clampByte(90 + 120 * shade + noise(rng)),
           clampByte(40 + 100 * fy + noise(rng)), 255});
    }
  return tex;
}

const tv::Texture2D& picture() {
  static const tv::Texture2D tex = makePicture();
  return tex;
}

void BM_EncodePng(benchmark::State& state) {
  const tv::Texture2D& tex = picture();
  size_t bytes = 0;
  for (auto _ : state) {
    auto png = tv::encodePng(tex);
    // A failed encode counts as 0 bytes and the loop goes on, so file_MB shows 0 if the last pass
    // failed.
    bytes = png ? png->size() : 0;
    benchmark::DoNotOptimize(png);
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs ImageMagick's convert on the raw pixels (argument vector, no shell), start to exit.
void BM_ImageMagickConvert(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path();
  const std::string raw = (dir / "tarvik-bench-picture.rgba").string();
  const std::string png = (dir / "tarvik-bench-picture.png").string();
  {
    // The inner scope closes the stream, so the pixels are flushed to disk before convert opens
    // the file.
    std::ofstream out(raw, std::ios::binary);
    out.write(reinterpret_cast<const char*>(picture().data()),
              static_cast<std::streamsize>(kWidth) * kHeight * 4);
  }
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  const std::string input = "rgba:" + raw;
  // Raw rgba data has no header, so -size and -depth must come before the input they describe.
  std::vector<std::string> args = {"convert", "-size", size, "-depth", "8", input, "-flip", png};
  std::vector<char*> argv;
  // argv points into the strings of args, so args must stay unchanged while argv is in use; the
  // null pointer ends the list.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto _ : state) {
    pid_t pid = 0;
    if (posix_spawnp(&pid, "convert", nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("convert is not installed");
      break;
    }
    int status = 0;
    // Waiting here makes a pass last until the child has ended. WEXITSTATUS has a meaning only
    // after WIFEXITED has said yes, hence the order of the test below.
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("convert failed");
      break;
    }
  }
  std::error_code ec;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(png, ec)) / 1e6;
  std::filesystem::remove(raw, ec);
  std::filesystem::remove(png, ec);
}
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
