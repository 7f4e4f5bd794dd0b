// Glyphs rasterised at one size: their coverage, one byte a pixel, rows top down. A page is
// as tall as the shelves of glyphs it holds and grows as more are added; apply() marks new
// glyphs for the drawers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class GlyphPage {
 public:
  // width is rounded up to a multiple of 4 (rows of whole 32-bit words).
  explicit GlyphPage(int width, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // Makes the page at least rows high; new rows are clear.
  void growTo(int rows);
  uint8_t* row(int y) {
    return bytes_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }
  const uint8_t* row(int y) const {
    return bytes_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }
  const uint8_t* data() const { return bytes_.data(); }
  // Coverage at (x, y), 0 outside the page.
  uint8_t at(int x, int y) const;
  void apply() { ++version_; }
  uint64_t version() const { return version_; }
  size_t bytes() const { return bytes_.size(); }

 private:
  int width_;
  int height_ = 0;
  std::string name_;
  std::vector<uint8_t> bytes_;
  uint64_t version_ = 1;
};

using GlyphPagePtr = std::shared_ptr<GlyphPage>;

}  // namespace tv
