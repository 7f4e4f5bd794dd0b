// No library picture is a recolour, a mirror or a near copy of another in its category.
// Reads the pictures the build generated, so it costs a few hundred milliseconds.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/image_loader.h"
#include "tools/art/build/catalog.h"

namespace tarvik::art {
namespace {

namespace fs = std::filesystem;

constexpr int kCells = 24;

// A picture shrunk into a square of kCells x kCells, centred, keeping its proportions:
// the mean alpha of every cell, and the brightness of what covers it.
struct Signature {
  std::array<float, kCells * kCells> alpha{}, light{};
};

Signature signatureOf(const tv::Texture2D& t, bool mirrored) {
  Signature s;
  std::array<float, kCells * kCells> weight{};
  const float side = static_cast<float>(std::max(t.width(), t.height()));
  const float ox = (side - static_cast<float>(t.width())) * 0.5f,
              oy = (side - static_cast<float>(t.height())) * 0.5f;
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) {
      const tv::Color32 c = t.getPixel32(x, y);
      const int px = mirrored ? t.width() - 1 - x : x;
      const int cx = std::min(kCells - 1, static_cast<int>((px + ox) / side * kCells));
      const int cy = std::min(kCells - 1, static_cast<int>((y + oy) / side * kCells));
      const size_t i = static_cast<size_t>(cy * kCells + cx);
      const float a = c.a / 255.0f;
      weight[i] += 1;
      s.alpha[i] += a;
      s.light[i] += a * (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / 255.0f;
    }
  }
  for (size_t i = 0; i < s.alpha.size(); ++i) {
    if (s.alpha[i] > 0) s.light[i] /= s.alpha[i];
    if (weight[i] > 0) s.alpha[i] /= weight[i];
  }
  // Brightness as a pattern: its mean and spread over the covered cells taken out, so
  // that a darker or lighter recolour looks the same.
  double sum = 0, sq = 0;
  int n = 0;
  for (size_t i = 0; i < s.alpha.size(); ++i) {
    if (s.alpha[i] < 0.5f) continue;
    sum += s.light[i];
    sq += s.light[i] * s.light[i];
    ++n;
  }
  const double mean = n > 0 ? sum / n : 0;
  const double spread = n > 1 ? std::sqrt(std::max(1e-6, sq / n - mean * mean)) : 1;
  for (float& v : s.light) v = static_cast<float>((v - mean) / spread);
  return s;
}

// 0 for the same silhouette, 1 for silhouettes that do not overlap.
float shapeDistance(const Signature& a, const Signature& b) {
  float diff = 0, total = 0;
  for (size_t i = 0; i < a.alpha.size(); ++i) {
    diff += std::fabs(a.alpha[i] - b.alpha[i]);
    total += std::max(a.alpha[i], b.alpha[i]);
  }
  return total > 0 ? diff / total : 0;
}

// Mean difference of the brightness patterns where both pictures are solid.
float shadingDistance(const Signature& a, const Signature& b) {
  float diff = 0;
  int n = 0;
  for (size_t i = 0; i < a.alpha.size(); ++i) {
    if (a.alpha[i] < 0.5f || b.alpha[i] < 0.5f) continue;
    diff += std::fabs(a.light[i] - b.light[i]);
    ++n;
  }
  return n > 0 ? diff / static_cast<float>(n) : 0;
}

struct Item {
  std::string name;
  Signature plain, mirrored;
};

Item itemOf(const std::string& name, const tv::Texture2D& t) {
  return {name, signatureOf(t, false), signatureOf(t, true)};
}

// Near copies: silhouettes that all but match, or close silhouettes with the same light
// and shade (a recolour of one design, or the same design a little changed), either way
// round. `shape` and `shading` tell how close the closer orientation came.
bool nearDuplicates(const Item& a, const Item& b, float& shape, float& shading) {
  shape = 2;
  shading = 0;
  bool near = false;
  for (const Signature* other : {&b.plain, &b.mirrored}) {
    const float d = shapeDistance(a.plain, *other), s = shadingDistance(a.plain, *other);
    near = near || d < 0.05f || (d < 0.10f && s < 0.6f);
    if (d < shape) {
      shape = d;
      shading = s;
    }
  }
  return near;
}

std::vector<Item> categoryItems(const std::string& category) {
  const fs::path root = fs::path(TARVIK_BINARY_DIR) / "resources";
  std::vector<Item> items;
  for (int pack = 0; pack <= kLibraryPacks; ++pack) {
    for (int n = 1; n <= kImagesPerFolder; ++n) {
      const std::string rel = libraryFolder(category, pack) + "/" + std::to_string(n) + ".png";
      const tv::TexturePtr t = tv::loadImageFile(root / rel);
      if (!t) {
        ADD_FAILURE() << "the build has not generated " << (root / rel);
        continue;
      }
      items.push_back(itemOf(rel, *t));
    }
  }
  return items;
}

class NearDuplicates : public ::testing::TestWithParam<std::string> {};

TEST_P(NearDuplicates, EveryPictureIsItsOwnDesign) {
  const std::vector<Item> items = categoryItems(GetParam());
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      float shape, shading;
      EXPECT_FALSE(nearDuplicates(items[i], items[j], shape, shading))
          << items[i].name << " and " << items[j].name << " are near copies (shape " << shape
          << ", shading " << shading << ")";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Library, NearDuplicates, ::testing::Values("Chau", "Chi", "PhuKien"));

// The check itself: a recolour, a darker copy and a mirror of a picture are caught, two
// different designs are not.
TEST(NearDuplicateCheck, CatchesRecoloursAndMirrorsButNotOtherDesigns) {
  const fs::path root = fs::path(TARVIK_BINARY_DIR) / "resources";
  const tv::TexturePtr rock = tv::loadImageFile(root / "PhuKien/1.png");
  const tv::TexturePtr figure = tv::loadImageFile(root / "PhuKien/4.png");
  ASSERT_TRUE(rock && figure) << "the build has not generated " << root;
  tv::Texture2D recolour = *rock, mirror = *rock;
  for (int y = 0; y < rock->height(); ++y) {
    for (int x = 0; x < rock->width(); ++x) {
      const tv::Color32 c = rock->getPixel32(x, y);
      recolour.setPixel32(x, y, {static_cast<uint8_t>(c.b * 0.7f), c.r, c.g, c.a});
      mirror.setPixel32(rock->width() - 1 - x, y, c);
    }
  }
  const Item original = itemOf("rock", *rock);
  float shape, shading;
  EXPECT_TRUE(nearDuplicates(original, itemOf("recolour", recolour), shape, shading));
  EXPECT_TRUE(nearDuplicates(original, itemOf("mirror", mirror), shape, shading));
  EXPECT_TRUE(nearDuplicates(itemOf("mirror", mirror), original, shape, shading));
  EXPECT_FALSE(nearDuplicates(original, itemOf("figure", *figure), shape, shading));
  EXPECT_GT(shape, 0.1f);
}

}  // namespace
}  // namespace tarvik::art
