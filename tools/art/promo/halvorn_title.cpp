/*
 * Draws the name as stroked centrelines, in units where a capital is 1 high and the baseline is y
 * = 0. The letter table lists its glyphs in writing order; the drawing function sets them side by
 * side in one path centred on x = 0, scales the painter to the wanted size, and paints a dark,
 * glowing backing before the gold.
 */
#include "tools/art/promo/halvorn_title.h"

#include <vector>

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

constexpr float kStroke = 0.15f;
// Measured between centrelines, so the gold of two facing stems stands 0.21 - 0.15 = 0.06 apart.
constexpr float kLetterGap = 0.21f;

struct TitleGlyph {
  // Advance before the gap is added; spurs may stick out of it, as on the H, which runs from -0.08
  // to 0.7.
  float width;
  Path strokes;  // baseline at y = 0, capital height 1 upward (negative y)
};

std::vector<TitleGlyph> letters() {
  std::vector<TitleGlyph> g;
  // H, with small spurs at the feet and heads of its stems.
  {
    Path s;
    s.moveTo({0, 0})
        .lineTo({0, -1})
        .moveTo({0.62f, 0})
        .lineTo({0.62f, -1})
        .moveTo({0, -0.52f})
        .lineTo({0.62f, -0.52f});
    s.moveTo({-0.08f, -1}).lineTo({0.08f, -1}).moveTo({0.54f, -1}).lineTo({0.7f, -1});
    s.moveTo({-0.08f, 0}).lineTo({0.08f, 0}).moveTo({0.54f, 0}).lineTo({0.7f, 0});
    g.push_back({0.62f, s});
  }
  {
    Path s;
    s.addEllipse({0.26f, -0.3f}, 0.26f, 0.3f);
    s.moveTo({0.54f, -0.62f}).lineTo({0.54f, 0});
    g.push_back({0.54f, s});
  }
  {
    Path s;
    s.moveTo({0, -1.06f}).lineTo({0, 0}).moveTo({-0.08f, -1.06f}).lineTo({0.02f, -1.06f});
    g.push_back({0.02f, s});
  }
  {
    Path s;
    s.moveTo({0, -0.62f}).lineTo({0.29f, 0}).lineTo({0.58f, -0.62f});
    g.push_back({0.58f, s});
  }
  {
    Path s;
    s.addEllipse({0.29f, -0.31f}, 0.29f, 0.31f);
    g.push_back({0.58f, s});
  }
  {
    Path s;
    s.moveTo({0, 0})
        .lineTo({0, -0.62f})
        .moveTo({0, -0.36f})
        .quadTo({0.06f, -0.64f}, {0.38f, -0.6f});
    g.push_back({0.38f, s});
  }
  {
    Path s;
    s.moveTo({0, 0})
        .lineTo({0, -0.62f})
        .moveTo({0, -0.4f})
        .cubicTo({0.06f, -0.68f}, {0.54f, -0.72f}, {0.54f, -0.38f})
        .lineTo({0.54f, 0});
    g.push_back({0.54f, s});
  }
  return g;
}

}  // namespace

float drawHalvornTitle(Painter& p, Vec2 centre, float capHeight) {
  const auto glyphs = letters();
  float total = 0;
  for (const TitleGlyph& g : glyphs) total += g.width + kLetterGap;
  // No gap follows the last letter: widths of 3.26 and six gaps of 1.26 make 4.52.
  total -= kLetterGap;
  Path word;
  float x = -total * 0.5f;
  for (const TitleGlyph& g : glyphs) {
    word.add(g.strokes.transformed(Affine::translation(x, 0)));
    x += g.width + kLetterGap;
  }
  // A rule under the name with a small diamond at its middle.
  Path rule;
  rule.moveTo({-total * 0.45f, 0.3f})
      .lineTo({-0.1f, 0.3f})
      .moveTo({0.1f, 0.3f})
      .lineTo({total * 0.45f, 0.3f});
  const Path diamond = Path().addPolygon({{0, 0.2f}, {0.08f, 0.3f}, {0, 0.4f}, {-0.08f, 0.3f}});

  p.save();
  // In the caller's units, so it comes before the scale. Half a capital down puts the baseline
  // where capitals centre on `centre.y`; the rule hangs below that.
  p.translate(centre.x, centre.y + capHeight * 0.5f);
  p.scale(capHeight);
  const Paint gold = Paint::linear({0, -1}, {0, 0.05f},
                                   Gradient{{{0, hex(0xfff4c0)},
                                             {0.45f, hex(0xf0c050)},
                                             {0.55f, hex(0xc88a2a)},
                                             {1, hex(0xffe08a)}}});
  // The layer lets the glow come from the backing as a whole. Being 0.07 wider than the gold, the
  // backing shows as a dark rim of 0.035 on either side.
  p.beginLayer();
  p.stroke(word, kStroke + 0.07f, hex(0x2a140c));
  p.stroke(rule, 0.05f, hex(0x2a140c));
  p.fill(diamond, hex(0x2a140c));
  p.endLayer(Shadow{hex(0xff9a40, 0.7f), {0, 0}, 0.08f, 1.6f});
  p.stroke(word, kStroke, gold);
  p.stroke(rule, 0.025f, gold);
  p.fill(Path().addPolygon({{0, 0.24f}, {0.05f, 0.3f}, {0, 0.36f}, {-0.05f, 0.3f}}), gold);
  p.restore();
  // Leaves out the stroke's thickness; a capital height of 150 returns 678.
  return total * capHeight;
}

}  // namespace tarvik::art
