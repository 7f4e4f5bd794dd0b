// Text laid out into glyph quads over the glyph atlases of one font stack and size.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/glyph_page.h"

namespace tv {

struct GlyphQuad {
  int page = 0;  // index into TextLayout::pages
  Rect dst;      // in layout units, x right, y up, relative to the anchor point
  Rect src;      // in page pixels, rows top down
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  std::vector<GlyphPagePtr> pages;
  // The laid-out block (advances x lines), relative to the anchor point.
  Rect box;
  int lineCount = 0;
};

}  // namespace tv
