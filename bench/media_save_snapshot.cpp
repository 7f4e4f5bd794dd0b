// Saving a 1080 x 1920 snapshot: PNG encoding plus the atomic write into the album, beside
// ImageMagick's convert writing the same picture from its raw pixels (started and waited
// for, as a save through it would be).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/services/desktop/desktop_album.h"
#include "platform/services/desktop/desktop_child_process.h"

namespace {

// Compares ways of saving one generated picture: encoding plus an atomic file write, the complete
// album save, and an external convert process fed with raw pixels. The three benchmarks share the
// texture from snapshot() and put their files under benchDir(). The first and last report file_MB,
// so output sizes can be compared along with times.
constexpr int kWidth = 1080, kHeight = 1920;

// What a snapshot looks like: a photo (shading and sensor noise) in the middle, a plain
// border around it and a few flat cut-outs on top.
tv::Texture2D makeSnapshot() {
  tv::Texture2D tex(kWidth, kHeight, tv::TextureFormat::ARGB32);
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> noise(-7, 7);
  // Clamps before the cast, because converting a float outside the byte's range to uint8_t is
  // undefined behaviour.
  auto byte = [](float v) { return static_cast<uint8_t>(std::fmin(255.0f, std::fmax(0.0f, v))); };
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The photo covers rows 381 to 1539; the rows above and below get one flat colour, which
      // compresses far better than the noise.
      const bool photo = y > 380 && y < 1540;
      const float fx = static_cast<float>(x) / kWidth, fy = static_cast<float>(y) / kHeight;
      const float shade = 0.5f + 0.5f * std::sin(fx * 7.0f + fy * 5.0f);
      tv::Color32 c = photo ? tv::Color32{byte(70 + 120 * fx + noise(rng)),
                                          byte(100 + 110 * shade + noise(rng)),
                                          byte(50 + 90 * fy + noise(rng)), 255}
                            : tv::Color32{245, 242, 235, 255};
      // An ellipse around (540, 900) with half axes of 300 and 200, the roots of 90000 and 40000.
      // At y = 900, x = 839 is inside, while x = 840 gives exactly 1 and stays outside. It is
      // tested after the photo colour is chosen, so it covers it.
      const float dx = x - 540.0f, dy = y - 900.0f;
      if (dx * dx / 90000.0f + dy * dy / 40000.0f < 1.0f) c = {150, 80, 40, 255};  // a pot
      tex.setPixel32(x, y, c);
    }
  return tex;
}

const tv::Texture2D& snapshot() {
  static const tv::Texture2D tex = makeSnapshot();
  return tex;
}

// Can be called by each benchmark in turn, since create_directories accepts a directory that
// already exists.
std::filesystem::path benchDir() {
  const auto dir = std::filesystem::temp_directory_path() / "tarvik-bench-media";
  std::filesystem::create_directories(dir);
  return dir;
}

void BM_EncodeAndWriteAtomic(benchmark::State& state) {
  const std::filesystem::path file = benchDir() / "snapshot.png";
  size_t bytes = 0;
  for (auto _ : state) {
    const auto png = tv::encodePng(snapshot());
    // The order matters: *png is read only once png is known to hold a value.
    if (!png || !tv::writeFileAtomic(file, *png)) {
      state.SkipWithError("the snapshot could not be written");
      break;
    }
    bytes = png->size();
  }
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_EncodeAndWriteAtomic)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole album save: free name, encoding, atomic write (a new numbered file each time).
void BM_AlbumSave(benchmark::State& state) {
  const std::filesystem::path root = benchDir() / "album";
  // Starts from an empty album, so files left by an earlier run do not affect the search for a
  // free name.
  std::filesystem::remove_all(root);
  const tv::DesktopAlbum album(root);
  tv::setLogQuiet(true);
  for (auto _ : state) {
    // Every pass asks for the same name, so the album has to find a free one among the files saved
    // so far. A failure leaves by break, not return, so that logging is switched on again and the
    // album removed.
    if (!album.save(snapshot(), "Tarvik", "Tarvik_12_18_2024_14_05_09.png")) {
      state.SkipWithError("the album save failed");
      break;
    }
  }
  tv::setLogQuiet(false);
  std::filesystem::remove_all(root);
}
// The fixed count limits the album to 20 pictures and gives each run the same number of names to
// search.
BENCHMARK(BM_AlbumSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void BM_ImageMagickConvert(benchmark::State& state) {
  // Looked up once, ahead of the loop, so the search of the path is not timed.
  const auto convert = tv::findOnPath("convert");
  if (!convert) {
    state.SkipWithError("ImageMagick's convert is not installed");
    return;
  }
  const std::filesystem::path raw = benchDir() / "snapshot.rgba";
  const std::filesystem::path out = benchDir() / "snapshot-convert.png";
  {
    std::ofstream f(raw, std::ios::binary);
    // Four bytes a pixel, 8,294,400 in all; the cast comes first so that the product is computed
    // in streamsize.
    f.write(reinterpret_cast<const char*>(snapshot().data()),
            static_cast<std::streamsize>(kWidth) * kHeight * 4);
  }
  const std::vector<std::string> argv = {
      convert->string(), "-size",     std::to_string(kWidth) + "x" + std::to_string(kHeight),
      "-depth",          "8",         "rgba:" + raw.string(),
      "-flip",           out.string()};
  for (auto _ : state) {
    // Starting does not wait for the end. The loop below polls with sleeps of 200 microseconds,
    // which spares the processor but can add about one sleep to a pass.
    auto child = tv::ChildProcess::start(argv, {});
    if (!child) {
      state.SkipWithError("convert could not be started");
      break;
    }
    while (!child->poll()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (child->exitStatus() != 0) {
      state.SkipWithError("convert failed");
      break;
    }
  }
  std::error_code ec;
  state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(out, ec)) / 1e6;
}
// The work happens in another process, so wall time is the figure that shows it.
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
