// Text laid out into glyph quads over the glyph atlases of one font stack and size.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace tv {

struct GlyphQuad {
  int page = 0;  // index into TextLayout::pages
  Rect dst;      // in layout units, x right, y up, relative to the anchor point
  Rect src;      // in atlas pixels, rows bottom to top
};

struct TextLayout {
  std::vector<GlyphQuad> quads;
  std::vector<TexturePtr> pages;
  // The laid-out block (advances x lines), relative to the anchor point.
  Rect box;
  int lineCount = 0;
};

}  // namespace tv
