// The watermark glyph and the app's icon.
#include "tools/art/build/cutout.h"
#include "tools/art/paint/painter.h"
#include "tools/art/paint/svg_canvas.h"
#include "tools/art/promo/bonsai_glyph.h"
#include "tools/art/promo/promo.h"

namespace tarvik::art {

using tv::Color;

Image renderWatermark() {
  // White with a soft dark halo, so it reads on light and dark photos alike.
  return renderCutout(
      [](Painter& p) {
        p.beginLayer();
        drawBonsaiGlyph(p, Color{1, 1, 1, 1});
        p.endLayer(Shadow{{0.05f, 0.05f, 0.08f, 0.75f}, {0, 0}, 14, 3.0f});
      },
      256);
}

namespace {

constexpr int kIconSide = 256;

// The icon on a 256-unit tile.
template <class Canvas>
void drawAppIcon(Canvas& p) {
  const Path tile = Path().addRoundRect(8, 8, kIconSide - 16, kIconSide - 16, 52);
  p.beginLayer();
  p.fill(tile, Paint::linear({0, 8}, {0, kIconSide - 8},
                             Gradient{{{0, hex(0xfbf3df)}, {1, hex(0xe6d2a8)}}}));
  p.save();
  p.clip(tile);
  // A low sun behind the tree.
  p.fill(Path().addCircle({150, 96}, 62),
         Paint::radial({150, 96}, 62, Gradient{{{0, hex(0xf6b46a, 0.9f)}, {1, hex(0xf6b46a, 0)}}}));
  p.restore();
  p.endLayer(Shadow{{0.1f, 0.06f, 0.02f, 0.45f}, {0, 3}, 4, 1});
  p.save();
  p.translate(kIconSide * 0.5f, 182);
  p.scale(0.225f);
  drawBonsaiGlyph(p);
  p.restore();
}

}  // namespace

Image renderAppIcon(int side) {
  // Every size is painted from the shapes, not resampled from another size.
  Image img(side, side);
  const float s = static_cast<float>(side) / kIconSide;
  Painter p(img, Affine::scaling(s, s));
  drawAppIcon(p);
  return img;
}

std::optional<std::string> appIconSvg() {
  SvgCanvas svg(kIconSide, kIconSide);
  drawAppIcon(svg);
  return svg.document();
}

}  // namespace tarvik::art
