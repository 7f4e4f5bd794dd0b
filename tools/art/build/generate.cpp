#include "tools/art/build/generate.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <system_error>
#include <thread>

#include "platform/core/log.h"
#include "tools/art/build/png_output.h"
#include "tools/art/paint/resample.h"

namespace tarvik::art {

namespace {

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
  if (thumbnails) thumbnails->assign(pieces.size(), Image());

  std::atomic<size_t> next{0};
  std::atomic<int> written{0}, failed{0};
  auto work = [&] {
    for (size_t i = next++; i < order.size(); i = next++) {
      const ArtPiece& piece = pieces[order[i]];
      const std::filesystem::path file = root / piece.path;
      const Image img = piece.render ? piece.render() : Image();
      if (img.empty()) {
        tv::logError("art: '" + piece.path + "' drew nothing");
        ++failed;
        continue;
      }
      std::error_code ec;
      std::filesystem::create_directories(file.parent_path(), ec);
      if (ec) {
        tv::logError("art: cannot create folder '" + file.parent_path().string() +
                     "': " + ec.message());
        ++failed;
        continue;
      }
      if (!writePng(img, file)) {
        ++failed;
        continue;
      }
      ++written;
      if (thumbnails) (*thumbnails)[order[i]] = thumbnail(img, thumbnailSide);
    }
  };
  int n = threads > 0 ? threads : static_cast<int>(std::thread::hardware_concurrency());
  n = std::clamp(n, 1, std::max(1, static_cast<int>(pieces.size())));
  {
    std::vector<std::jthread> pool;
    for (int t = 1; t < n; ++t) pool.emplace_back(work);
    work();
  }
  return {written.load(), failed.load()};
}

}  // namespace tarvik::art
