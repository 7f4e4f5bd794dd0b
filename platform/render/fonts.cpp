#include "platform/render/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/utf8.h"

namespace tv {

namespace {

// Raster sizes are kept within this range; beyond it glyphs are scaled when drawn.
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 400;
// Reference size for measuring how line spacing grows with the raster size.
constexpr int kReferenceSize = 100;
constexpr int kGlyphPadding = 1;
// Below this line spacing, in pixels, hinting rounds each advance (and the line spacing the
// size is chosen by) coarsely enough to squeeze a line by a tenth and close up its spaces:
// there the pen moves by the advances of the reference size, in proportion to the line
// spacing asked for, and each glyph stands at the nearest whole pixel, as hinted at its size.
constexpr int kSmallestHintedLine = 16;
// Pages are at most this wide and tall.
constexpr int kMaxPageSide = 2048;
// Raster sizes kept at once; the least recently used goes first (a label whose size is
// animated would otherwise keep an atlas for every size it passed through).
constexpr size_t kMaxSizes = 32;

enum FontSlot { kText, kTextBold, kFallback, kFallbackBold, kIcons, kSlotCount };
enum Stack { kStackText, kStackTextBold, kStackIcons, kStackCount };

const std::array<std::vector<int>, kStackCount> kStacks{std::vector<int>{kText, kFallback},
                                                        std::vector<int>{kTextBold, kFallbackBold},
                                                        std::vector<int>{kIcons, kText, kFallback}};

int stackOf(FontFace face, bool bold) {
  if (face == FontFace::icons) return kStackIcons;
  return bold ? kStackTextBold : kStackText;
}

bool needsNoGlyph(char32_t cp) {
  return cp < 0x20 || cp == 0x7F;
}

struct Glyph {
  int font = -1;                   // slot the glyph comes from
  int page = -1;                   // -1: nothing to draw (a space)
  int x = 0, y = 0, w = 0, h = 0;  // in the page, rows top down
  int left = 0;                    // from the pen to the ink's left edge
  int top = 0;                     // from the baseline up to the ink's top edge
  float advance = 0;               // at the size, or at the reference size for a small one
};

struct SizeCache {
  int ascent = 0, descent = 0, lineSkip = 0;
  int pageWidth = 256;
  // A small size's advances and kerning are the reference size's, whose line spacing this is;
  // 0 for a size that keeps its own.
  int referenceSkip = 0;
  std::vector<GlyphPagePtr> pages;
  std::vector<bool> pageDirty;
  int cursorX = 0, cursorY = 0, shelfHeight = 0;
  std::unordered_map<char32_t, Glyph> glyphs;
  // Kerning by pair of characters (first << 32 | second): the font file is read once a pair.
  std::unordered_map<uint64_t, float> kerning;
  uint64_t lastUse = 0;
};

int nextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

struct Fonts::Impl {
  struct Font {
    TTF_Font* ttf = nullptr;
    int size = 0;
  };
  std::array<Font, kSlotCount> fonts{};
  bool ttfStarted = false;
  bool loaded = false;
  uint64_t loads = 0;
  std::map<std::pair<int, int>, SizeCache> sizes;
  uint64_t uses = 0;

  ~Impl() { close(); }

  void close() {
    for (Font& f : fonts) {
      if (f.ttf) TTF_CloseFont(f.ttf);
      f = {};
    }
    sizes.clear();
    loaded = false;
    if (ttfStarted) {
      TTF_Quit();
      ttfStarted = false;
    }
  }

  TTF_Font* sized(int slot, int size) {
    Font& f = fonts[static_cast<size_t>(slot)];
    if (f.size != size) {
      if (TTF_SetFontSize(f.ttf, size) != 0)
        logWarning(std::string("font size: ") + TTF_GetError());
      f.size = size;
    }
    return f.ttf;
  }

  int pickFont(int stack, char32_t cp) const {
    // The CJK face sets the ellipsis in the middle of its box, as Japanese writes it; the
    // Latin texts around it want it on the baseline, and Japanese reads that as well.
    if (cp == 0x2026 && stack != kStackIcons) {
      const int latin = stack == kStackTextBold ? kFallbackBold : kFallback;
      if (TTF_GlyphIsProvided32(fonts[static_cast<size_t>(latin)].ttf, static_cast<Uint32>(cp)))
        return latin;
    }
    for (int slot : kStacks[static_cast<size_t>(stack)])
      if (TTF_GlyphIsProvided32(fonts[static_cast<size_t>(slot)].ttf, static_cast<Uint32>(cp)))
        return slot;
    return -1;
  }

  SizeCache& cacheFor(int stack, int size) {
    if (sizes.size() >= kMaxSizes && !sizes.count({stack, size})) {
      auto oldest = std::min_element(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        return a.second.lastUse < b.second.lastUse;
      });
      sizes.erase(oldest);
    }
    auto [it, fresh] = sizes.try_emplace({stack, size});
    SizeCache& c = it->second;
    c.lastUse = ++uses;
    if (fresh) {
      TTF_Font* primary = sized(kStacks[static_cast<size_t>(stack)].front(), size);
      c.ascent = TTF_FontAscent(primary);
      c.descent = TTF_FontDescent(primary);
      c.lineSkip = std::max(1, TTF_FontLineSkip(primary));
      c.pageWidth = std::clamp(nextPowerOfTwo(c.lineSkip * 16), 256, kMaxPageSide);
      if (c.lineSkip < kSmallestHintedLine)
        c.referenceSkip = std::max(
            1,
            TTF_FontLineSkip(sized(kStacks[static_cast<size_t>(stack)].front(), kReferenceSize)));
    }
    return c;
  }

  // Finds room for a w x h glyph, growing the page to hold it; returns the page and position,
  // or false when it can never fit.
  bool pack(SizeCache& c, int w, int h, int& page, int& x, int& y) {
    const int pw = w + kGlyphPadding, ph = h + kGlyphPadding;
    if (pw > c.pageWidth || ph > kMaxPageSide) return false;
    if (c.pages.empty() || c.cursorX + pw > c.pageWidth) {
      c.cursorX = 0;
      c.cursorY += c.shelfHeight;
      c.shelfHeight = 0;
    }
    if (c.pages.empty() || c.cursorY + ph > kMaxPageSide) {
      c.pages.push_back(std::make_shared<GlyphPage>(
          c.pageWidth,
          "glyphs " + std::to_string(c.lineSkip) + "px #" + std::to_string(c.pages.size())));
      c.pageDirty.push_back(true);
      c.cursorX = c.cursorY = c.shelfHeight = 0;
    }
    page = static_cast<int>(c.pages.size()) - 1;
    x = c.cursorX;
    y = c.cursorY;
    c.cursorX += pw;
    c.shelfHeight = std::max(c.shelfHeight, ph);
    c.pages.back()->growTo(c.cursorY + c.shelfHeight);
    return true;
  }

  Glyph rasterise(SizeCache& c, int stack, int size, char32_t cp) {
    Glyph g;
    g.font = pickFont(stack, cp);
    const int slot = g.font >= 0 ? g.font : kStacks[static_cast<size_t>(stack)].front();
    TTF_Font* f = sized(slot, size);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) != 0)
      return g;
    g.advance = static_cast<float>(advance);
    if (c.referenceSkip > 0) {
      int referenceAdvance = 0;
      if (TTF_GlyphMetrics32(sized(slot, kReferenceSize), static_cast<Uint32>(cp), nullptr, nullptr,
                             nullptr, nullptr, &referenceAdvance) == 0)
        g.advance = static_cast<float>(referenceAdvance);
      f = sized(slot, size);
    }
    SDL_Surface* raw =
        TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
    if (!raw) return g;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
      logWarning(std::string("glyph conversion: ") + SDL_GetError());
      return g;
    }
    // The glyph's pen position inside the rendered surface: left of a negative bearing, and
    // the baseline below the font's ascent or the glyph's own top, whichever is higher.
    const int originX = std::max(0, -minx);
    const int baselineFromTop = std::max(TTF_FontAscent(f), maxy);
    SDL_LockSurface(s);
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int yy = 0; yy < s->h; ++yy) {
      const uint8_t* row = px + static_cast<ptrdiff_t>(yy) * s->pitch;
      for (int xx = 0; xx < s->w; ++xx) {
        if (row[xx * 4 + 3] == 0) continue;
        x0 = std::min(x0, xx);
        x1 = std::max(x1, xx);
        y0 = std::min(y0, yy);
        y1 = std::max(y1, yy);
      }
    }
    int page = 0, ax = 0, ay = 0;
    if (x1 >= 0 && pack(c, x1 - x0 + 1, y1 - y0 + 1, page, ax, ay)) {
      g.page = page;
      g.x = ax;
      g.y = ay;
      g.w = x1 - x0 + 1;
      g.h = y1 - y0 + 1;
      g.left = x0 - originX;
      g.top = baselineFromTop - y0;
      GlyphPage& dst = *c.pages[static_cast<size_t>(page)];
      for (int yy = 0; yy < g.h; ++yy) {
        const uint8_t* row = px + static_cast<ptrdiff_t>(y0 + yy) * s->pitch;
        uint8_t* out = dst.row(ay + yy) + ax;
        // The blended glyph is white; its alpha is the coverage.
        for (int xx = 0; xx < g.w; ++xx) out[xx] = row[(x0 + xx) * 4 + 3];
      }
      c.pageDirty[static_cast<size_t>(page)] = true;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
  }

  // At the size the glyphs' advances are measured at.
  float kerning(const SizeCache& c, int slot, int size, char32_t first, char32_t second) {
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(sized(slot, c.referenceSkip > 0 ? kReferenceSize : size),
                                       static_cast<Uint32>(first), static_cast<Uint32>(second)));
  }

  const Glyph& glyph(SizeCache& c, int stack, int size, char32_t cp) {
    auto it = c.glyphs.find(cp);
    if (it != c.glyphs.end()) return it->second;
    return c.glyphs.emplace(cp, rasterise(c, stack, size, cp)).first->second;
  }
};

Fonts::Fonts() : impl_(std::make_unique<Impl>()) {}
Fonts::~Fonts() = default;

bool Fonts::loaded() const {
  return impl_->loaded;
}

uint64_t Fonts::loads() const {
  return impl_->loads;
}

std::optional<std::string> Fonts::load(const FontPaths& paths) {
  impl_->close();
  ++impl_->loads;
  const std::array<const FontFile*, kSlotCount> files{&paths.text, &paths.textBold, &paths.fallback,
                                                      &paths.fallbackBold, &paths.icons};
  for (const FontFile* f : files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(f->path, ec)) {
      return "font file missing: " + f->path + " (install the Debian package " + f->package + ")";
    }
  }
  if (!TTF_WasInit()) {
    if (TTF_Init() != 0) return std::string("cannot start the font renderer: ") + TTF_GetError();
    impl_->ttfStarted = true;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    TTF_Font* ttf = TTF_OpenFontIndex(files[i]->path.c_str(), kReferenceSize, files[i]->index);
    if (!ttf) {
      const std::string err = "cannot open font " + files[i]->path + ": " + TTF_GetError() +
                              " (reinstall the Debian package " + files[i]->package + ")";
      impl_->close();
      return err;
    }
    impl_->fonts[i] = {ttf, kReferenceSize};
  }
  impl_->loaded = true;
  return std::nullopt;
}

bool Fonts::hasGlyphs(std::string_view utf8, FontFace face) const {
  if (!impl_->loaded) return false;
  if (!isValidUtf8(utf8)) return false;
  const int stack = stackOf(face, false);
  for (char32_t cp : decodeUtf8(utf8)) {
    if (needsNoGlyph(cp)) continue;
    if (impl_->pickFont(stack, cp) < 0) return false;
  }
  return true;
}

int Fonts::lineSkip(FontFace face, bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (!impl_->loaded) return pixelSize;
  return impl_->cacheFor(stackOf(face, bold), pixelSize).lineSkip;
}

float Fonts::lineSpacing(FontFace face, bool bold, int pixelSize, float linePixels) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (!impl_->loaded) return static_cast<float>(pixelSize);
  const SizeCache& c = impl_->cacheFor(stackOf(face, bold), pixelSize);
  return c.referenceSkip > 0 && linePixels > 0 ? linePixels : static_cast<float>(c.lineSkip);
}

int Fonts::sizeForLineHeight(FontFace face, bool bold, float linePixels) {
  const float ratio = static_cast<float>(lineSkip(face, bold, kReferenceSize)) / kReferenceSize;
  if (!(linePixels > 0.0f)) return kMinPixelSize;
  const float size = std::min(linePixels / ratio, static_cast<float>(kMaxPixelSize));
  int best = std::clamp(static_cast<int>(std::lround(size)), kMinPixelSize, kMaxPixelSize);
  // Rounding of font metrics can leave the neighbour closer to the wanted spacing.
  auto err = [&](int s) {
    return std::abs(static_cast<float>(lineSkip(face, bold, s)) - linePixels);
  };
  for (int s : {best - 1, best + 1})
    if (s >= kMinPixelSize && s <= kMaxPixelSize && err(s) < err(best)) best = s;
  return best;
}

TextLayout Fonts::layout(std::string_view utf8, FontFace face, bool bold, int pixelSize,
                         TextAnchor anchor, float unitsPerPixel, float linePixels) {
  TextLayout out;
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  if (!impl_->loaded) return out;
  const int stack = stackOf(face, bold);
  SizeCache& c = impl_->cacheFor(stack, pixelSize);
  const float lineSkipPx = lineSpacing(face, bold, pixelSize, linePixels);
  // Advances and kerning to pixels.
  const float scale = c.referenceSkip > 0 ? lineSkipPx / static_cast<float>(c.referenceSkip) : 1.0f;

  struct Placed {
    const Glyph* g;
    int line;
    float x;
  };
  std::vector<Placed> placed;
  std::vector<float> widths{0.0f};
  float pen = 0;
  char32_t prev = 0;
  int prevFont = -1;
  for (char32_t cp : decodeUtf8(utf8)) {
    if (cp == '\n') {
      widths.push_back(0.0f);
      pen = 0;
      prev = 0;
      prevFont = -1;
      continue;
    }
    if (cp == '\t') {
      pen += 4.0f * impl_->glyph(c, stack, pixelSize, U' ').advance * scale;
      widths.back() = pen;
      prev = 0;
      continue;
    }
    if (needsNoGlyph(cp)) continue;
    const Glyph& g = impl_->glyph(c, stack, pixelSize, cp);
    if (prev && g.font >= 0 && g.font == prevFont) {
      const uint64_t pair = (static_cast<uint64_t>(prev) << 32) | static_cast<uint64_t>(cp);
      auto [it, fresh] = c.kerning.try_emplace(pair, 0.0f);
      if (fresh) it->second = impl_->kerning(c, g.font, pixelSize, prev, cp);
      pen += it->second * scale;
    }
    if (g.page >= 0) placed.push_back({&g, static_cast<int>(widths.size()) - 1, pen});
    pen += g.advance * scale;
    widths.back() = std::max(widths.back(), pen);
    prev = cp;
    prevFont = g.font;
  }

  const float blockW = *std::max_element(widths.begin(), widths.end());
  const float blockH = lineSkipPx * static_cast<float>(widths.size());
  const int a = static_cast<int>(anchor);
  const int column = a % 3;  // 0 left, 1 centre, 2 right
  const int row = a / 3;     // 0 upper, 1 middle, 2 lower
  // Offsets in whole pixels, so that every glyph sits on the raster's pixel grid.
  const float ax = std::floor(blockW * 0.5f * static_cast<float>(column));
  const float ay = -std::floor(blockH * 0.5f * static_cast<float>(row));
  // The glyph box (ascent to descent) sits in the middle of its line.
  const float inset = std::floor((lineSkipPx - static_cast<float>(c.ascent - c.descent)) * 0.5f);

  out.lineCount = static_cast<int>(widths.size());
  out.box = {-ax * unitsPerPixel, (-blockH - ay) * unitsPerPixel, blockW * unitsPerPixel,
             blockH * unitsPerPixel};
  out.pages = c.pages;
  out.quads.reserve(placed.size());
  for (const Placed& p : placed) {
    const Glyph& g = *p.g;
    const float lineX = std::floor((blockW - widths[static_cast<size_t>(p.line)]) * 0.5f *
                                   static_cast<float>(column));
    const float baseline =
        -std::round(lineSkipPx * static_cast<float>(p.line)) - inset - static_cast<float>(c.ascent);
    const float x = lineX + std::round(p.x) + static_cast<float>(g.left) - ax;
    const float yTop = baseline + static_cast<float>(g.top) - ay;
    GlyphQuad q;
    q.page = g.page;
    q.dst = {x * unitsPerPixel, (yTop - static_cast<float>(g.h)) * unitsPerPixel,
             static_cast<float>(g.w) * unitsPerPixel, static_cast<float>(g.h) * unitsPerPixel};
    q.src = {static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.w),
             static_cast<float>(g.h)};
    out.quads.push_back(q);
  }
  for (size_t i = 0; i < c.pages.size(); ++i) {
    if (!c.pageDirty[i]) continue;
    c.pages[i]->apply();
    c.pageDirty[i] = false;
  }
  return out;
}

TexturePtr Fonts::renderToTexture(std::string_view utf8, FontFace face, bool bold, int pixelSize,
                                  Color color) {
  const TextLayout l = layout(utf8, face, bold, pixelSize, TextAnchor::lowerLeft, 1.0f);
  const int w = static_cast<int>(std::ceil(l.box.width));
  const int h = static_cast<int>(std::ceil(l.box.height));
  if (w <= 0 || h <= 0) return nullptr;
  auto tex = std::make_shared<Texture2D>(w, h);
  tex->setName("text");
  const Color32 ink = toColor32(color);
  Color32* out = tex->data();
  // Clear in the ink's colour, so that the icon's edges fade when it is drawn scaled.
  std::fill(out, out + static_cast<size_t>(w) * static_cast<size_t>(h),
            Color32{ink.r, ink.g, ink.b, 0});
  for (const GlyphQuad& q : l.quads) {
    const GlyphPage& page = *l.pages[static_cast<size_t>(q.page)];
    const int dx = static_cast<int>(std::lround(q.dst.x)),
              dy = static_cast<int>(std::lround(q.dst.y));
    const int sx = static_cast<int>(q.src.x), sy = static_cast<int>(q.src.y);
    const int rows = static_cast<int>(q.src.height);
    for (int j = 0; j < rows; ++j) {
      // The texture's rows run bottom up, the page's top down.
      const int y = dy + j;
      if (y < 0 || y >= h) continue;
      for (int i = 0; i < static_cast<int>(q.src.width); ++i) {
        const int x = dx + i;
        if (x < 0 || x >= w) continue;
        const float a = static_cast<float>(page.at(sx + i, sy + rows - 1 - j)) / 255.0f *
                        static_cast<float>(ink.a) / 255.0f;
        Color32& o = out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
        // One colour throughout: only coverage adds up where glyphs overlap.
        const float under = static_cast<float>(o.a) / 255.0f;
        o = {ink.r, ink.g, ink.b, toByte(a + under * (1.0f - a))};
      }
    }
  }
  tex->apply();
  return tex;
}

}  // namespace tv
