#include "tools/art/build/catalog.h"

#include "tools/art/accents/accents.h"
#include "tools/art/build/cutout.h"
#include "tools/art/pots/pots.h"
#include "tools/art/promo/promo.h"
#include "tools/art/trees/trees.h"

namespace tarvik::art {

const std::vector<std::string>& libraryCategories() {
  static const std::vector<std::string> names{"Chau", "Chi", "PhuKien"};
  return names;
}

std::string libraryFolder(const std::string& category, int pack) {
  return pack == 0 ? category : category + "-Mua/" + std::to_string(pack);
}

namespace {

// The app's icon as the start screen's emblem (1.8 interface units, up to some 460 px on a
// tall portrait screen): painted this large, it is never enlarged there.
constexpr int kEmblemSide = 512;

// Design k of a category goes to folder k / 12 (own, then the packs), file k % 12 + 1.
template <class Design, class Draw>
void addCategory(std::vector<ArtPiece>& out, const std::string& category,
                 const std::vector<Design>& designs, Draw draw, int weight) {
  const size_t limit = static_cast<size_t>(kImagesPerFolder * (kLibraryPacks + 1));
  for (size_t k = 0; k < designs.size() && k < limit; ++k) {
    const int pack = static_cast<int>(k) / kImagesPerFolder;
    const int number = static_cast<int>(k) % kImagesPerFolder + 1;
    const Design d = designs[k];
    out.push_back({libraryFolder(category, pack) + "/" + std::to_string(number) + ".png",
                   [d, draw] { return renderCutout([&](Painter& p) { draw(p, d); }, kCutoutSide); },
                   weight});
  }
}

}  // namespace

std::vector<ArtPiece> artCatalog() {
  std::vector<ArtPiece> out;
  out.push_back({"Ads/halvorn.png", renderHalvornCard, 12});
  out.push_back({"Ads/halvorn_banner.png", renderHalvornBanner, 4});
  out.push_back({"UI/watermark.png", renderWatermark, 2});
  out.push_back({"UI/app_icon.png", [] { return renderAppIcon(); }, 2});
  out.push_back({"UI/emblem.png", [] { return renderAppIcon(kEmblemSide); }, 6});
  const auto& cats = libraryCategories();
  addCategory(out, cats[0], potCatalog(), drawPot, 3);
  addCategory(out, cats[1], treeCatalog(), drawTree, 4);
  addCategory(out, cats[2], accentCatalog(), drawAccent, 2);
  return out;
}

}  // namespace tarvik::art
