/*
 * Composes the bonsai mark from three path builders, for pads, trunk and pot, that share one
 * coordinate space with y down and the trunk's foot at y = 0. The drawing template either merges
 * their paths into one flat fill or paints trunk, pads and pot in turn, so that the pads cover the
 * branch ends and the pot's rim covers the trunk's foot. Its body lives here, so a further canvas
 * type needs its own instantiation at the end.
 */
#include "tools/art/promo/bonsai_glyph.h"

#include <vector>

#include "tools/art/paint/svg_canvas.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

struct Cloud {
  Vec2 c;
  float w, h;
};

// A foliage pad: overlapping rounds on a flat underside.
Path cloudPath(const Cloud& k) {
  Path path;
  const float r = k.h * 0.5f;
  // The slab reaches 0.45 h below the centre and the lowest circle 0.4 h, so the underside stays
  // flat; for h = 130 that is 58.5 against 52.
  path.addRoundRect(k.c.x - k.w * 0.5f, k.c.y - k.h * 0.1f, k.w, k.h * 0.55f, k.h * 0.27f);
  path.addCircle({k.c.x - k.w * 0.26f, k.c.y}, r * 0.8f);
  path.addCircle({k.c.x + k.w * 0.02f, k.c.y - k.h * 0.12f}, r);
  path.addCircle({k.c.x + k.w * 0.28f, k.c.y + k.h * 0.02f}, r * 0.75f);
  return path;
}

const std::vector<Cloud>& clouds() {
  static const std::vector<Cloud> c{
      {{-250, -330}, 280, 130}, {{235, -450}, 260, 120}, {{30, -640}, 340, 170}};
  return c;
}

Path trunkPath() {
  Path path;
  path.moveTo({-70, 0})
      .cubicTo({-60, -140}, {-130, -260}, {-40, -380})
      .cubicTo({30, -470}, {0, -560}, {20, -640})
      .lineTo({60, -640})
      .cubicTo({50, -560}, {80, -470}, {20, -370})
      .cubicTo({-50, -250}, {20, -140}, {70, 0})
      .close();
  // Branches out to the pads.
  path.moveTo({-60, -260})
      .quadTo({-160, -280}, {-250, -320})
      .lineTo({-240, -292})
      .quadTo({-150, -250}, {-50, -222})
      .close();
  path.moveTo({10, -420})
      .quadTo({130, -440}, {230, -450})
      .lineTo({226, -424})
      .quadTo({120, -410}, {20, -385})
      .close();
  return path;
}

Path potPath() {
  Path path;
  path.addRoundRect(-330, -10, 660, 60, 14);
  path.moveTo({-300, 50}).lineTo({300, 50}).lineTo({260, 210}).lineTo({-260, 210}).close();
  path.addRoundRect(-250, 200, 80, 40, 10).addRoundRect(170, 200, 80, 40, 10);
  return path;
}

}  // namespace

template <class Canvas>
void drawBonsaiGlyph(Canvas& p, Color flat) {
  if (flat.a > 0) {
    // A single fill of the merged path blends a translucent `flat` once where trunk, pads and pot
    // overlap.
    Path all = trunkPath();
    all.add(potPath());
    for (const Cloud& k : clouds()) all.add(cloudPath(k));
    p.fill(all, flat);
    return;
  }
  // Trunk and branches.
  p.fill(trunkPath(),
         Paint::linear({-80, 0}, {80, 0},
                       Gradient{{{0, hex(0x8a6040)}, {0.5f, hex(0x6a4428)}, {1, hex(0x3a2414)}}}));
  // Pads: dark underside, light crowns.
  for (const Cloud& k : clouds()) {
    const Path c = cloudPath(k);
    p.fill(c, Paint::linear(
                  {k.c.x, k.c.y - k.h * 0.6f}, {k.c.x, k.c.y + k.h * 0.45f},
                  Gradient{{{0, hex(0x8ccf5a)}, {0.55f, hex(0x4e9a34)}, {1, hex(0x2a5a22)}}}));
    p.save();
    // The highlight's top lies 0.67 h above the centre, past the crown's 0.62 h, so the clip trims
    // it.
    p.clip(c);
    p.fill(Path().addCircle({k.c.x - k.w * 0.1f, k.c.y - k.h * 0.35f}, k.h * 0.32f),
           Color{1, 1, 0.85f, 0.22f});
    p.restore();
  }
  // Glazed pot with a highlight.
  const Path pot = potPath();
  p.fill(pot,
         Paint::linear({-330, 0}, {330, 0},
                       Gradient{{{0, hex(0x3a78b8)}, {0.35f, hex(0x5a9ad8)}, {1, hex(0x1a3a6a)}}}));
  p.save();
  p.clip(pot);
  // Shadow straddling the rim's lower edge at y = 50; the clip cuts it to the body, which is 600
  // wide there against the band's 660.
  p.fill(Path().addRect(-330, 40, 660, 20), Color{0, 0, 0.1f, 0.3f});
  p.fill(Path().addRoundRect(-200, 80, 60, 110, 30), Color{1, 1, 1, 0.28f});
  p.restore();
}

template void drawBonsaiGlyph<Painter>(Painter&, Color);
template void drawBonsaiGlyph<SvgCanvas>(SvgCanvas&, Color);

}  // namespace tarvik::art
