/*
 * Runs each piece's render function on worker threads, writes the picture as a PNG under the root
 * and counts successes and failures. Workers take pieces through an index list sorted by weight,
 * and thumbnails are stored back through that list to keep catalogue order. A piece that fails is
 * counted and the others carry on; the counts are read once the parallel loop has returned.
 */
#include "tools/art/build/generate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <system_error>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/parallel_for.h"
#include "tools/art/build/png_output.h"
#include "tools/art/paint/resample.h"

namespace tarvik::art {

namespace {

// The longer side becomes `side` and the other follows in proportion: 512 x 256 at 128 gives 128 x
// 64. The floor of 1 keeps a very thin picture from rounding to nothing.
Image thumbnail(const Image& img, int side) {
  if (img.empty()) return {};
  const float k =
      static_cast<float>(side) / static_cast<float>(std::max(img.width(), img.height()));
  return resizeArea(img, std::max(1, static_cast<int>(std::lround(img.width() * k))),
                    std::max(1, static_cast<int>(std::lround(img.height() * k))));
}

}  // namespace

GenerateResult generate(const std::vector<ArtPiece>& pieces, const std::filesystem::path& root,
                        int threads, std::vector<Image>* thumbnails, int thumbnailSide) {
  // Heaviest first, so no long piece is left to run alone at the end.
  std::vector<size_t> order(pieces.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return pieces[a].weight > pieces[b].weight; });
  // Sized before the workers start, so each writes its own element without a lock and a failed
  // piece keeps an empty image.
  if (thumbnails) thumbnails->assign(pieces.size(), Image());

  std::atomic<int> written{0}, failed{0};
  auto paint = [&](size_t i) {
    const ArtPiece& piece = pieces[order[i]];
    const std::filesystem::path file = root / piece.path;
    const Image img = piece.render ? piece.render() : Image();
    if (img.empty()) {
      tv::logError("art: '" + piece.path + "' drew nothing");
      ++failed;
      return;
    }
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      tv::logError("art: cannot create folder '" + file.parent_path().string() +
                   "': " + ec.message());
      ++failed;
      return;
    }
    if (!writePng(img, file)) {
      ++failed;
      return;
    }
    ++written;
    if (thumbnails) (*thumbnails)[order[i]] = thumbnail(img, thumbnailSide);
  };
  const unsigned n =
      threads > 0 ? static_cast<unsigned>(threads) : std::thread::hardware_concurrency();
  tv::parallelFor(order.size(), n, paint);
  return {written.load(), failed.load()};
}

}  // namespace tarvik::art
