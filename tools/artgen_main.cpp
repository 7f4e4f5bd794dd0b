// tarvik_artgen OUTDIR [--sheets DIR] [--threads N]
// Paints the image library and the app's own pictures into OUTDIR. With --sheets, also
// writes the review sheets into DIR: one per library category and one at full size.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tools/art/build/catalog.h"
#include "tools/art/build/generate.h"
#include "tools/art/build/review_sheets.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: tarvik_artgen OUTDIR [--sheets DIR] [--threads N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, sheets;
  int threads = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--sheets" && i + 1 < argc) {
      sheets = argv[++i];
    } else if (arg == "--threads" && i + 1 < argc) {
      try {
        threads = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        return usage();
      }
    } else if (!arg.empty() && arg[0] != '-' && out.empty()) {
      out = arg;
    } else {
      return usage();
    }
  }
  if (out.empty()) return usage();

  const auto start = std::chrono::steady_clock::now();
  const auto pieces = tarvik::art::artCatalog();
  std::vector<tarvik::art::Image> thumbs;
  const auto result = tarvik::art::generate(
      pieces, out, threads, sheets.empty() ? nullptr : &thumbs, tarvik::art::kSheetThumbnail);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("tarvik_artgen: %d pictures written to %s in %.1f s\n", result.written, out.c_str(),
              seconds);

  if (!sheets.empty() && !tarvik::art::writeReviewSheets(pieces, thumbs, out, sheets)) return 1;
  if (result.failed > 0) {
    tv::logError("tarvik_artgen: " + std::to_string(result.failed) + " pictures failed");
    return 1;
  }
  return 0;
}
