// A temporary folder per test and helpers to look at generated pictures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/image/texture.h"
#include "support/temp_folder.h"
#include "tools/art/paint/coverage.h"
#include "tools/art/paint/image.h"

namespace tarvik::art {

class ArtTempDir : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<tv::testing_support::TempFolder>("art");
    ASSERT_FALSE(folder_->path().empty());
    tv::setLogQuiet(true);
    tv::clearLoggedLines();
  }
  void TearDown() override {
    tv::setLogQuiet(false);
    folder_.reset();
  }
  const std::filesystem::path& dir() const { return folder_->path(); }

 private:
  std::unique_ptr<tv::testing_support::TempFolder> folder_;
};

// Bounds of the pixels whose alpha byte is not zero; empty when there are none.
inline PixelRect opaqueBounds(const tv::Texture2D& t) {
  int x0 = t.width(), y0 = t.height(), x1 = -1, y1 = -1;
  for (int y = 0; y < t.height(); ++y) {
    for (int x = 0; x < t.width(); ++x) {
      if (t.getPixel32(x, y).a == 0) continue;
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  }
  if (x1 < 0) return {};
  return {x0, y0, x1 + 1, y1 + 1};
}

// Share of pixels with alpha exactly 0.
inline float clearShare(const tv::Texture2D& t) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) n += t.getPixel32(x, y).a == 0;
  return static_cast<float>(n) / static_cast<float>(t.width() * t.height());
}

}  // namespace tarvik::art
