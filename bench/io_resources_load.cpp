// First load of a library's worth of images: 150 PNG cut-outs of 512 x 512 in three
// folders, decoded through Resources (run it under "taskset -c 0,1" for two cores).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "platform/io/resources.h"

namespace {

namespace fs = std::filesystem;

// Measures loading folders of generated PNGs through tv::Resources, once with a new Resources
// object in each pass and once with one that has loaded them before. Library writes the files to a
// temporary directory and deletes them in its destructor, at program exit. The writer and both
// loaders take their folder names from kFolders.
const char* const kFolders[] = {"Chau", "Chi", "PhuKien"};

// A soft-edged shape with shading on a clear background, like the library's art.
tv::Texture2D cutout(int seed) {
  tv::Texture2D tex(512, 512);
  // The seed moves the centre and changes the radius: seed 49 gives a radius of 219, seed 50 goes
  // back to 170.
  const float cx = 256 + 40 * std::sin(static_cast<float>(seed)),
              r = 170 + static_cast<float>(seed % 50);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - 240);
      // Opacity climbs from 0 at the rim to 1 two pixels inside it; one pixel inside gives 0.5,
      // stored as 127.
      const float a = std::fmin(1.0f, std::fmax(0.0f, (r - d) / 2.0f));
      const auto shade = static_cast<uint8_t>(80 + 100 * static_cast<float>(y) / 512.0f +
                                              (x * 7 + y * 3 + seed) % 9);
      tex.setPixel32(
          x, y,
          {shade, static_cast<uint8_t>(shade / 2 + 40), 30, static_cast<uint8_t>(a * 255.0f)});
    }
  return tex;
}

class Library {
 public:
  Library() {
    root_ = fs::temp_directory_path() / ("tarvik-bench-library-" + std::to_string(::getpid()));
    for (int f = 0; f < 3; ++f) {
      fs::create_directories(root_ / kFolders[f]);
      // The seeds f * 50 + i run from 1 to 150 without repeats, so no two files share one.
      for (int i = 1; i <= 50; ++i)
        tv::writeFileAtomic(root_ / kFolders[f] / (std::to_string(i) + ".png"),
                            *tv::encodePng(cutout(f * 50 + i)));
    }
  }
  ~Library() {
    // The error_code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

void BM_LoadLibraryFirstTime(benchmark::State& state) {
  static const Library library;
  size_t count = 0;
  for (auto _ : state) {
    // Built inside the loop so that no pass finds images loaded by the one before; its
    // construction and destruction are timed too.
    tv::Resources res(library.root());
    count = 0;
    for (const char* f : kFolders) count += res.loadFolder(f).size();
  }
  state.counters["images"] = static_cast<double>(count);
}
BENCHMARK(BM_LoadLibraryFirstTime)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadLibraryCached(benchmark::State& state) {
  static const Library library;
  tv::Resources res(library.root());
  // This untimed load fills the object first, so the loop measures repeated calls.
  for (const char* f : kFolders) res.loadFolder(f);
  for (auto _ : state)
    for (const char* f : kFolders) benchmark::DoNotOptimize(res.loadFolder(f));
}
BENCHMARK(BM_LoadLibraryCached)->Unit(benchmark::kMicrosecond);

}  // namespace
