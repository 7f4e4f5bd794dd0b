/*
 * Lays pictures out in a grid of tiles, filled row by row from the left, with a label under each
 * and optional row names in a column at the left. Everything is measured first, since the sheet's
 * size depends on the widest row name and the number of rows. Painting then goes from back to
 * front: panel, row names, then for each entry its tile, the shrunk picture and its label.
 */
#include "tools/art/build/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "platform/image/shape_painters.h"
#include "tools/art/build/label_font.h"
#include "tools/art/paint/resample.h"
#include "tools/art/paint/shape_paint.h"

namespace tarvik::art {

namespace {

// The library screen's colours: its panel, the tile under every picture and the tile's rim.
constexpr tv::Color kPanel{0.15f, 0.19f, 0.16f, 1};
constexpr tv::Color kTile{0.20f, 0.26f, 0.21f, 1};
constexpr tv::Color kTileRim{0.27f, 0.33f, 0.28f, 1};
constexpr tv::Color kLabelInk{0.86f, 0.9f, 0.84f, 1};
constexpr int kTileGap = 10;
constexpr int kDot = 2;

Image fitted(const Image& img, int side) {
  if (img.width() <= side && img.height() <= side) return img;
  const float k =
      static_cast<float>(side) / static_cast<float>(std::max(img.width(), img.height()));
  return resizeArea(img, std::max(1, static_cast<int>(std::lround(img.width() * k))),
                    std::max(1, static_cast<int>(std::lround(img.height() * k))));
}

// Source-over for premultiplied colours: src is added as it stands and only what lies beneath is
// scaled by 1 - alpha. Pixels that fall outside dst are skipped, so ox and oy may be negative.
void composite(Image& dst, const Image& src, int ox, int oy) {
  for (int y = 0; y < src.height(); ++y) {
    const int dy = oy + y;
    if (dy < 0 || dy >= dst.height()) continue;
    for (int x = 0; x < src.width(); ++x) {
      const int dx = ox + x;
      if (dx < 0 || dx >= dst.width()) continue;
      const tv::Color s = src.at(x, y);
      tv::Color& d = dst.at(dx, dy);
      const float k = 1 - s.a;
      d = {s.r + d.r * k, s.g + d.g * k, s.b + d.b * k, s.a + d.a * k};
    }
  }
}

}  // namespace

Image contactSheet(const std::vector<SheetEntry>& entries, const SheetLayout& layout) {
  const int tile = std::max(8, layout.tile);
  const int columns = std::max(1, layout.columns);
  const int n = static_cast<int>(entries.size());
  // Rounds up so that a part-filled last row counts: 25 entries in 12 columns take 3 rows. With no
  // entries, one bare row remains.
  const int rows = std::max(1, (n + columns - 1) / columns);
  int header = 0;
  for (const std::string& name : layout.rowLabels)
    header = std::max(header, labelWidth(name, kDot) + kTileGap);
  const int labelBand = labelHeight(kDot) + kTileGap;
  const int pitchX = tile + kTileGap, pitchY = tile + labelBand;
  Image sheet(kTileGap + header + columns * pitchX, kTileGap + rows * pitchY);
  for (int y = 0; y < sheet.height(); ++y) std::fill_n(sheet.row(y), sheet.width(), kPanel);

  for (int r = 0; r < rows; ++r) {
    const int y0 = kTileGap + r * pitchY;
    // Names past the last row are not drawn, though they still count towards the column's width.
    if (r < static_cast<int>(layout.rowLabels.size())) {
      drawLabel(sheet, kTileGap, y0 + (tile - labelHeight(kDot)) / 2,
                layout.rowLabels[static_cast<size_t>(r)], kLabelInk, kDot);
    }
  }
  const int inner = tile * 7 / 8;
  // The library screen's tile: a plate with a two-pixel rim.
  const tv::Plate tileLook{{tile * 0.5f, tile * 0.5f}, tile * 0.12f, kTile, 2, kTileRim};
  for (int i = 0; i < n; ++i) {
    const SheetEntry& e = entries[static_cast<size_t>(i)];
    const int x0 = kTileGap + header + (i % columns) * pitchX,
              y0 = kTileGap + (i / columns) * pitchY;
    paintOver(sheet, {x0, y0, x0 + tile, y0 + tile},
              [&tileLook](tv::Vec2 q) { return tileLook.at(q); });
    // Without a picture the tile and its label still appear, so the later entries keep their
    // places.
    if (e.picture && !e.picture->empty()) {
      const Image pic = fitted(*e.picture, inner);
      composite(sheet, pic, x0 + (tile - pic.width()) / 2, y0 + (tile - pic.height()) / 2);
    }
    drawLabel(sheet, x0 + (tile - labelWidth(e.label, kDot)) / 2, y0 + tile + kTileGap / 2, e.label,
              kLabelInk, kDot);
  }
  return sheet;
}

}  // namespace tarvik::art
