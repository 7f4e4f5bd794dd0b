// tarvik_artgen OUTDIR [--sheets DIR] [--threads N]
// Paints the image library and the app's own pictures into OUTDIR. With --sheets, also
// writes one contact sheet per folder group into DIR for a look at the whole set.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tools/art/build/catalog.h"
#include "tools/art/build/contact_sheet.h"
#include "tools/art/build/generate.h"
#include "tools/art/build/png_output.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: tarvik_artgen OUTDIR [--sheets DIR] [--threads N]\n");
  return 2;
}

// The group a piece's sheet is in: its category ("Chau-Mua/2/5.png" -> "Chau").
std::string groupOf(const std::string& path) {
  const std::string first = path.substr(0, path.find('/'));
  const size_t dash = first.find("-Mua");
  return dash == std::string::npos ? first : first.substr(0, dash);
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
  const auto result =
      tarvik::art::generate(pieces, out, threads, sheets.empty() ? nullptr : &thumbs);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("tarvik_artgen: %d pictures written to %s in %.1f s\n", result.written, out.c_str(),
              seconds);

  if (!sheets.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(sheets, ec);
    if (ec) {
      tv::logError("tarvik_artgen: cannot create folder '" + sheets + "': " + ec.message());
      return 1;
    }
    std::map<std::string, std::vector<tarvik::art::Image>> groups;
    for (size_t i = 0; i < pieces.size(); ++i) groups[groupOf(pieces[i].path)].push_back(thumbs[i]);
    for (const auto& [name, images] : groups) {
      const std::filesystem::path file = std::filesystem::path(sheets) / (name + "_sheet.png");
      if (!tarvik::art::writePng(tarvik::art::contactSheet(images, 128, 12), file)) return 1;
    }
  }
  if (result.failed > 0) {
    tv::logError("tarvik_artgen: " + std::to_string(result.failed) + " pictures failed");
    return 1;
  }
  return 0;
}
