// Painting the image library: the whole set as the build does it (every core), and one
// piece of each kind on one thread.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/art/build/catalog.h"
#include "tools/art/build/generate.h"
#include "tools/art/paint/painter.h"
#include "tools/art/paint/stroke.h"

namespace {

using namespace tarvik::art;
namespace fs = std::filesystem;

// mkdtemp replaces the X's inside tmpl's own buffer, so the string returned is the name of the new
// directory. An empty path comes back when it can't be created.
fs::path freshFolder() {
  std::string tmpl = (fs::temp_directory_path() / "tarvik-art-bench-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) return {};
  return tmpl;
}

void BM_GenerateWholeLibrary(benchmark::State& state) {
  const fs::path root = freshFolder();
  const auto pieces = artCatalog();
  int written = 0;
  for (auto _ : state) {
    const GenerateResult r = generate(pieces, root);
    // Overwritten on every pass, so the counter shows the last pass's count, not a sum. Both
    // passes use the same root.
    written = r.written;
    if (r.failed > 0) state.SkipWithError("some pictures failed");
  }
  state.counters["pictures"] = written;
  std::error_code ec;
  fs::remove_all(root, ec);
}
// Wall-clock time is used because the work is spread over threads, which the calling thread's CPU
// time would not show.
BENCHMARK(BM_GenerateWholeLibrary)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// One catalogue piece, painted but not written.
void BM_RenderPiece(benchmark::State& state, const std::string& path) {
  const auto pieces = artCatalog();
  // Points into pieces, which therefore has to live until the timing loop ends. If two pieces
  // shared a path, the later one would be taken.
  const ArtPiece* piece = nullptr;
  for (const ArtPiece& p : pieces)
    if (p.path == path) piece = &p;
  if (!piece) {
    state.SkipWithError("no such piece");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(piece->render());
}
BENCHMARK_CAPTURE(BM_RenderPiece, pot_oval, std::string("Chau/2.png"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPiece, tree_pine, std::string("Chi/1.png"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPiece, tree_broom_winter, std::string("Chi/10.png"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPiece, rock, std::string("PhuKien/1.png"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPiece, fisherman, std::string("PhuKien/4.png"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderPiece, advert_card, std::string("Ads/halvorn.png"))
    ->Unit(benchmark::kMillisecond);

// The rasteriser alone: a 1000-pixel disc, anti-aliased.
void BM_FillDisc(benchmark::State& state) {
  Image img(1100, 1100);
  Painter p(img);
  // The disc spans 50 to 1050 on both axes, so it lies wholly inside the 1100-pixel image.
  const Path disc = Path().addCircle({550, 550}, 500);
  // The image isn't cleared between passes: each half-transparent fill goes over the last.
  for (auto _ : state) p.fill(disc, tv::Color{0.2f, 0.5f, 0.3f, 0.5f});
  // Pi times 500 squared is about 785398, so the item rate reads as disc pixels per second.
  state.SetItemsProcessed(state.iterations() * 785398);
}
BENCHMARK(BM_FillDisc)->Unit(benchmark::kMillisecond);

}  // namespace
