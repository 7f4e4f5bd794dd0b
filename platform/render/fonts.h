// The font stack, loaded once: Noto Sans CJK JP with DejaVu Sans as per-glyph fallback for
// text, Font Awesome for icons (platform/io/font_files.h finds the files). Glyphs are
// rasterised once per face and pixel size into atlas textures that the render device draws
// from. The host loads it and provides it to
// the world (World::provide<Fonts>).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/font_files.h"
#include "platform/render/renderers.h"
#include "platform/render/text_layout.h"

namespace tv {

class Fonts {
 public:
  Fonts();
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // Opens every font file (by default the ones fontconfig finds); on failure returns the
  // message (naming the file and the package that provides it) and leaves the stack unloaded.
  std::optional<std::string> load(const FontPaths& paths = findFontPaths());
  bool loaded() const;
  // Counts the loads: text laid out before another load may not lay out alike.
  uint64_t loads() const;

  // True when some font of the face's stack has a glyph for every character of the string
  // (line breaks and other control characters need none). Malformed UTF-8 fails.
  bool hasGlyphs(std::string_view utf8, FontFace face = FontFace::text) const;

  // The raster size whose line spacing comes closest to linePixels.
  int sizeForLineHeight(FontFace face, bool bold, float linePixels);
  // Distance between baselines at a raster size, in pixels.
  int lineSkip(FontFace face, bool bold, int pixelSize);
  // The distance between baselines layout() sets for linePixels at a raster size.
  float lineSpacing(FontFace face, bool bold, int pixelSize, float linePixels);
  // Lays text out at a raster size; layout units are pixels x unitsPerPixel. Lines break at
  // "\n" and line up by the anchor's horizontal part; the block sits on the anchor point. A
  // small size (lines under 16 pixels apart), whose own spacing hinting rounds too coarsely,
  // sets its lines linePixels apart when given and spaces its glyphs in proportion.
  TextLayout layout(std::string_view utf8, FontFace face, bool bold, int pixelSize,
                    TextAnchor anchor, float unitsPerPixel = 1.0f, float linePixels = 0);
  // Text drawn into a new texture the size of its laid-out block (an icon for a sprite,
  // say), in one colour over transparent pixels. nullptr when nothing can be drawn.
  TexturePtr renderToTexture(std::string_view utf8, FontFace face, bool bold, int pixelSize,
                             Color color);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tv
