/*
 * Lays finished pictures out on contact sheets and writes them as PNGs. The category sheets look
 * up expected library paths in the catalogue and borrow the thumbnails held in memory, while the
 * last sheet loads its pictures from disk, so those must have been written before the call. A
 * sheet that fails does not stop the ones after it.
 */
#include "tools/art/build/review_sheets.h"

#include <string>
#include <system_error>

#include "platform/core/log.h"
#include "platform/io/image_loader.h"
#include "tools/art/build/contact_sheet.h"
#include "tools/art/build/png_output.h"
#include "tools/art/paint/texture_conversion.h"

namespace tarvik::art {

namespace {

// Pictures worth a look at full size: a pot, trees and accessories of several kinds.
constexpr const char* kFullSize[] = {
    "Chau/3.png",    "Chi/1.png",           "Chi-Mua/1/4.png",
    "PhuKien/1.png", "PhuKien-Mua/1/5.png", "PhuKien-Mua/2/11.png",
};

// In integers 128 * 8 / 7 + 1 is 147, a little more than the 128 pixel thumbnail.
constexpr int kSheetTile = kSheetThumbnail * 8 / 7 + 1;

}  // namespace

bool writeReviewSheets(const std::vector<ArtPiece>& pieces, const std::vector<Image>& thumbnails,
                       const std::filesystem::path& resources, const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    tv::logError("art: cannot create folder '" + dir.string() + "': " + ec.message());
    return false;
  }
  bool ok = true;
  for (const std::string& category : libraryCategories()) {
    std::vector<SheetEntry> entries;
    SheetLayout layout{kSheetTile, kImagesPerFolder, {}};
    for (int pack = 0; pack <= kLibraryPacks; ++pack) {
      const std::string folder = libraryFolder(category, pack);
      layout.rowLabels.push_back(folder);
      for (int n = 1; n <= kImagesPerFolder; ++n) {
        const std::string path = folder + "/" + std::to_string(n) + ".png";
        // Stays null when no piece has this path; the entry is added all the same, so later
        // numbers keep their places.
        const Image* thumb = nullptr;
        for (size_t i = 0; i < pieces.size() && i < thumbnails.size(); ++i) {
          if (pieces[i].path == path) thumb = &thumbnails[i];
        }
        entries.push_back({thumb, std::to_string(n)});
      }
    }
    // The write stands before `&& ok`, so an earlier failure cannot skip it.
    ok = writePng(contactSheet(entries, layout), dir / (category + ".png")) && ok;
  }

  std::vector<Image> large;
  std::vector<std::string> names;
  for (const char* path : kFullSize) {
    const tv::TexturePtr tex = tv::loadImageFile(resources / path);
    if (!tex) continue;  // the loader has said why
    large.push_back(fromTexture(*tex));
    const std::string name = path;
    names.push_back(name.substr(0, name.size() - 4));
  }
  std::vector<SheetEntry> entries;
  // Entries point into `large`, so they are made once it has stopped growing and its elements no
  // longer move.
  for (size_t i = 0; i < large.size(); ++i) entries.push_back({&large[i], names[i]});
  ok = writePng(contactSheet(entries, {kSheetTile * 4, 3, {}}), dir / "full_size.png") && ok;
  return ok;
}

}  // namespace tarvik::art
