// The generated library as the app sees it: folders, names, sizes, clean cut-outs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "art_fixture.h"
#include "platform/io/image_loader.h"
#include "tools/art/build/catalog.h"
#include "tools/art/paint/texture_conversion.h"

namespace tarvik::art {
namespace {

namespace fs = std::filesystem;

// The library the build painted into its resources folder: the tests look at what ships
// instead of painting the whole catalogue again in every test process.
class GeneratedLibrary : public ::testing::Test {
 protected:
  // TARVIK_BINARY_DIR has to be defined when this is compiled, and the art must have been
  // generated into that folder before these tests run.
  static fs::path root() { return fs::path(TARVIK_BINARY_DIR) / "resources"; }
  static tv::TexturePtr load(const std::string& rel) { return tv::loadImageFile(root() / rel); }

  // Paths relative to root(), in a fixed order. Pack 0 counts as a folder too, so each category
  // gives kLibraryPacks + 1 folders, and picture numbers start at 1, not 0.
  static std::vector<std::string> libraryFiles() {
    std::vector<std::string> out;
    for (const std::string& cat : libraryCategories())
      for (int pack = 0; pack <= kLibraryPacks; ++pack)
        for (int n = 1; n <= kImagesPerFolder; ++n)
          out.push_back(libraryFolder(cat, pack) + "/" + std::to_string(n) + ".png");
    return out;
  }
};

TEST_F(GeneratedLibrary, EveryFolderHoldsTwelveNumberedPictures) {
  const std::vector<ArtPiece> pieces = artCatalog();
  // 3 x 4 folders of 12 make 144 library pictures, and 5 more pieces bring the catalogue to 149.
  // Adding a piece means changing this sum.
  EXPECT_EQ(pieces.size(), 3u * 4u * 12u + 5u);
  for (const ArtPiece& p : pieces) EXPECT_TRUE(fs::is_regular_file(root() / p.path)) << p.path;
  // One folder name is spelled out in full: the other checks build their paths with libraryFolder
  // itself, so they would follow a changed name without failing.
  EXPECT_EQ(libraryFolder("Chau", 2), "Chau-Mua/2");
  for (const std::string& rel : libraryFiles())
    EXPECT_TRUE(fs::is_regular_file(root() / rel)) << rel;
  for (const std::string& cat : libraryCategories()) {
    for (int pack = 0; pack <= kLibraryPacks; ++pack) {
      int images = 0;
      // Counts what is really on disk. A leftover thirteenth picture would pass the existence
      // checks above and fail only here.
      for (const auto& e : fs::directory_iterator(root() / libraryFolder(cat, pack)))
        images += e.path().extension() == ".png";
      EXPECT_EQ(images, kImagesPerFolder) << libraryFolder(cat, pack);
    }
  }
}

TEST_F(GeneratedLibrary, PicturesAreTightCutOutsWithTheLongestSide512) {
  for (const std::string& rel : libraryFiles()) {
    const tv::TexturePtr t = load(rel);
    ASSERT_TRUE(t) << rel;
    EXPECT_EQ(std::max(t->width(), t->height()), 512) << rel;
    // With the longest side at 512, this allows no picture narrower than one part in eight.
    EXPECT_GE(std::min(t->width(), t->height()), 64) << rel;
    // The upper bounds are exclusive, so a picture that fills its texture has x1 equal to the
    // width. Up to two columns or rows at each side may stay empty.
    const PixelRect b = opaqueBounds(*t);
    EXPECT_LE(b.x0, 2) << rel;
    EXPECT_LE(b.y0, 2) << rel;
    EXPECT_GE(b.x1, t->width() - 2) << rel;
    EXPECT_GE(b.y1, t->height() - 2) << rel;
    // A subject on a clear ground: some of the picture is empty, much of it solid.
    EXPECT_GT(clearShare(*t), 0.03f) << rel;
    // Counts only fully opaque pixels, so soft edges do not help. A 512 x 256 picture needs more
    // than 13107 of them.
    int solid = 0;
    for (int y = 0; y < t->height(); ++y)
      for (int x = 0; x < t->width(); ++x) solid += t->getPixel32(x, y).a == 255;
    EXPECT_GT(solid, t->width() * t->height() / 10) << rel;
  }
}

TEST_F(GeneratedLibrary, NoPictureRepeatsAnother) {
  std::set<size_t> seen;
  for (const std::string& rel : libraryFiles()) {
    const tv::TexturePtr t = load(rel);
    ASSERT_TRUE(t) << rel;
    // The size goes in first, so equal pixel runs laid out in different shapes start from
    // different values. Each pixel is then multiplied in before the next is mixed, which makes the
    // order count. Only exact repeats are meant to collide here; a recoloured picture gives
    // another hash.
    size_t h = std::hash<int>()(t->width() * 7919 + t->height());
    // The cast on alpha matters: 255 << 24 does not fit a signed int, and a negative value would
    // spread its sign over the upper half of a 64-bit hash.
    for (const tv::Color32& c : t->getPixels32())
      h = h * 1099511628211ull ^ (c.r | c.g << 8 | c.b << 16 | static_cast<uint32_t>(c.a) << 24);
    EXPECT_TRUE(seen.insert(h).second) << rel << " repeats an earlier picture";
  }
}

// Mean change of brightness between neighbouring pixels over rows [y0, y1) (texture rows
// counted from the top).
float busyness(const tv::Texture2D& t, int y0, int y1) {
  double sum = 0;
  int n = 0;
  auto lum = [&](int x, int y) {
    // Texture rows run bottom to top, so row y from the top is read at height - 1 - y.
    const tv::Color32 c = t.getPixel32(x, t.height() - 1 - y);
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
  };
  // Each pixel is compared with its right neighbour only, so a row 1080 wide gives 1079
  // differences. Changes from row to row are not measured.
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x + 1 < t.width(); ++x, ++n) sum += std::fabs(lum(x + 1, y) - lum(x, y));
  // An empty band or a texture one pixel wide has no pairs; the divisor of 1 then gives 0 instead
  // of a division by zero.
  return static_cast<float>(sum / std::max(1, n));
}

TEST_F(GeneratedLibrary, AdvertCardIsFullScreenOpaqueWithCalmBandsForLabels) {
  const tv::TexturePtr card = load("Ads/halvorn.png");
  ASSERT_TRUE(card);
  ASSERT_EQ(card->width(), 1080);
  ASSERT_EQ(card->height(), 1920);
  EXPECT_FLOAT_EQ(clearShare(*card), 0.0f);
  for (const tv::Color32& c : card->getPixels32()) ASSERT_EQ(c.a, 255);
  // The top 240 and bottom 270 rows are each weighed against 900 rows in the middle. Comparing
  // with half the middle's value, not a fixed number, keeps the test valid if the whole card gains
  // or loses contrast. Rows between the bands are left out.
  const float top = busyness(*card, 0, 240), middle = busyness(*card, 600, 1500),
              bottom = busyness(*card, 1650, 1920);
  EXPECT_LT(top, middle * 0.5f);
  EXPECT_LT(bottom, middle * 0.5f);
  const tv::TexturePtr banner = load("Ads/halvorn_banner.png");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->width(), 1000);
  EXPECT_EQ(banner->height(), 240);
  for (const tv::Color32& c : banner->getPixels32()) ASSERT_EQ(c.a, 255);
}

TEST_F(GeneratedLibrary, WatermarkIsWhiteWithADarkHaloOnClear) {
  const tv::TexturePtr w = load("UI/watermark.png");
  ASSERT_TRUE(w);
  EXPECT_EQ(std::max(w->width(), w->height()), 256);
  EXPECT_GT(clearShare(*w), 0.2f);
  int white = 0, halo = 0;
  for (const tv::Color32& c : w->getPixels32()) {
    // Each comparison adds 0 or 1. White needs full opacity, and the halo is any partly
    // transparent pixel with little red, so a pixel can never count as both.
    white += c.a == 255 && c.r > 245 && c.g > 245 && c.b > 245;
    halo += c.a > 20 && c.a < 220 && c.r < 60;
  }
  // For a 256 x 256 picture these limits are 8192 white and 1638 halo pixels.
  EXPECT_GT(white, w->width() * w->height() / 8);
  EXPECT_GT(halo, w->width() * w->height() / 40);
}

// The window's icon, and the start screen's emblem painted large enough never to be enlarged.
TEST_F(GeneratedLibrary, IconIsARoundedTileWithClearCorners) {
  for (const auto& [file, side] : {std::pair{"UI/app_icon.png", 256}, {"UI/emblem.png", 512}}) {
    SCOPED_TRACE(file);
    const tv::TexturePtr icon = load(file);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width(), side);
    EXPECT_EQ(icon->height(), side);
    EXPECT_EQ(icon->getPixel32(0, 0).a, 0);
    EXPECT_EQ(icon->getPixel32(side - 1, side - 1).a, 0);
    EXPECT_EQ(icon->getPixel32(side / 2, side / 2).a, 255);
  }
}

TEST(ArtCatalog, PaintingAgainGivesTheSamePixels) {
  const auto pieces = artCatalog();
  // One picture from each of the three categories stands for the rest, since every one is painted
  // twice here.
  for (const std::string rel : {"Chi/1.png", "Chau-Mua/3/2.png", "PhuKien/4.png"}) {
    const auto it = std::find_if(pieces.begin(), pieces.end(),
                                 [&](const ArtPiece& p) { return p.path == rel; });
    ASSERT_NE(it, pieces.end()) << rel;
    // Both renders happen in the same process, so anything carried over from the first into the
    // second, such as a random generator that keeps running, would show as a difference. The
    // comparison is exact, with no tolerance.
    const tv::Texture2D a = toTexture(it->render()), b = toTexture(it->render());
    EXPECT_EQ(a.getPixels32(), b.getPixels32()) << rel;
  }
}

}  // namespace
}  // namespace tarvik::art
