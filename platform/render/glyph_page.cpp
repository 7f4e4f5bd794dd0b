/*
 * Sizes a page's coverage bytes, which growth extends at the end.
 */
#include "platform/render/glyph_page.h"

#include <algorithm>

namespace tv {

GlyphPage::GlyphPage(int width, std::string name)
    : width_((std::max(1, width) + 3) / 4 * 4), name_(std::move(name)) {}

void GlyphPage::growTo(int rows) {
  if (rows <= height_) return;
  height_ = rows;
  // The width stays the same, so existing rows keep their offsets and only the tail is zeroed.
  bytes_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
}

uint8_t GlyphPage::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return row(y)[x];
}

}  // namespace tv
