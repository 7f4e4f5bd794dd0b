// Pots whose plan is a regular polygon (hexagon, octagon, a square turned corner-on): each
// visible face is lit by its own direction.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/art/pots/pot_parts.h"
#include "tools/art/pots/pot_shapes.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// Corners of the polygon of radius r at screen height y, seen with elevation e.
std::vector<Vec2> ring(const PotDesign& d, float r, float y, float e) {
  std::vector<Vec2> pts;
  for (int k = 0; k < d.sides; ++k) {
    // Corners start half a face past 90 degrees, the direction of the viewer since y grows
    // downward. Six sides without turn put them at 120, 180, 240, 300, 360 and 420.
    const float a = (90.0f + 180.0f / d.sides + 360.0f * k / d.sides + d.turn) * tv::kDeg2Rad;
    pts.push_back({r * std::cos(a), y + r * e * std::sin(a)});
  }
  return pts;
}

// Direction of the face between corners k and k + 1, midway between their angles. With six sides
// and no turn face 0, between 120 and 180, looks to 150, and face 5 looks to 450, straight at the
// viewer.
float faceAngle(const PotDesign& d, int k) {
  return (90.0f + 360.0f * (static_cast<float>(k) + 1.0f) / d.sides + d.turn) * tv::kDeg2Rad;
}

}  // namespace

void drawFacetedPot(Painter& p, const PotDesign& d) {
  const float R = d.width * 0.5f;
  const float scale = d.width;
  const float e = d.elevation * d.depth;
  const float lipH = d.height * d.lip;
  const float H = d.height;
  const float Rb = R * d.taper;
  const Glaze& g = d.glaze;
  const int n = d.sides;

  // Both rings number their corners alike, so face k is bounded by entries k and k + 1 of each,
  // wrapping at n.
  const auto top = ring(d, R, lipH, e);
  const auto base = ring(d, Rb, H, e);

  // Feet under the two corners nearest the front on either side.
  const float footH = H * d.footHeight;
  if (d.feet != PotFeet::none && d.feet != PotFeet::ring) {
    // Picks the corner lowest on screen on each side; -1 means none qualified. The 0.3 margin
    // leaves out a corner near the middle: a square turned 45 degrees gets feet at its left and
    // right corners, not the front one.
    int left = -1, right = -1;
    for (int k = 0; k < n; ++k) {
      const Vec2 c = base[static_cast<size_t>(k)];
      if (c.x < -Rb * 0.3f && (left < 0 || c.y > base[static_cast<size_t>(left)].y)) left = k;
      if (c.x > Rb * 0.3f && (right < 0 || c.y > base[static_cast<size_t>(right)].y)) right = k;
    }
    for (int k : {left, right}) {
      if (k < 0) continue;
      const Vec2 c = base[static_cast<size_t>(k)];
      const float side = c.x < 0 ? -1.0f : 1.0f;
      drawFoot(p, d.feet, {c.x - side * R * 0.08f, c.y}, R * 0.18f, footH, side, g, scale);
    }
  }

  // Faces that look towards the viewer, back to front.
  struct Face {
    int k;
    float angle;
  };
  std::vector<Face> faces;
  for (int k = 0; k < n; ++k) {
    const float a = faceAngle(d, k);
    // The limit is slightly below zero so that a face seen exactly edge-on is not lost to
    // rounding, as with six sides turned by 30 degrees.
    if (std::sin(a) > -0.05f) faces.push_back({k, a});
  }
  std::sort(faces.begin(), faces.end(),
            [](const Face& a, const Face& b) { return std::sin(a.angle) < std::sin(b.angle); });
  const float slope = (Rb - R) / (H - lipH);
  Path whole;
  for (const Face& f : faces) {
    const size_t a = static_cast<size_t>(f.k), b = static_cast<size_t>((f.k + 1) % n);
    const Path face = Path().addPolygon({top[a], top[b], base[b], base[a]});
    // Collects the visible faces into one outline, which later clips the grooves and the rim's
    // shadow.
    whole.add(face);
    const Normal nrm = normalize(std::cos(f.angle), -slope, std::sin(f.angle));
    // The normal is captured by copy because it belongs to this turn of the loop; the rest is
    // captured by reference and outlives the fill.
    p.fill(face, Paint::function([&, nrm](Vec2 q) {
             const float t = std::clamp((q.y - lipH) / (H - lipH), 0.0f, 1.0f);
             const Color c = glazeColor(g, q, nrm, q.y - lipH, scale);
             return shade(c, 1.0f - 0.2f * std::pow(t, 3.0f));
           }));
    // Edge between faces: a fine highlight where the glaze thins.
    p.stroke(Path().moveTo(top[a]).lineTo(base[a]), scale * 0.004f,
             Color{1, 1, 1, 0.12f * g.gloss + 0.04f});
  }
  p.save();
  p.clip(whole);
  for (int i = 0; i < d.grooves; ++i) {
    const float t = 0.2f + 0.22f * static_cast<float>(i);
    // Radius and height both move in proportion to t, so the groove's corners fall exactly on the
    // edges from top to base.
    const auto r = ring(d, R + (Rb - R) * t, lipH + t * (H - lipH), e);
    Path line;
    for (const Face& f : faces) {
      line.moveTo(r[static_cast<size_t>(f.k)]).lineTo(r[static_cast<size_t>((f.k + 1) % n)]);
    }
    p.stroke(line, scale * 0.006f, Color{0.05f, 0.03f, 0.02f, 0.4f});
  }
  p.restore();

  // Rim band, rim top and opening.
  const float rl = R * (1 + d.lipOut * 2);
  const auto lipTop = ring(d, rl, 0, e);
  const auto lipBottom = ring(d, rl, lipH, e);
  for (const Face& f : faces) {
    const size_t a = static_cast<size_t>(f.k), b = static_cast<size_t>((f.k + 1) % n);
    const Normal nrm = normalize(std::cos(f.angle), -0.1f, std::sin(f.angle));
    p.fill(Path().addPolygon({lipTop[a], lipTop[b], lipBottom[b], lipBottom[a]}),
           Paint::function([&, nrm](Vec2 q) { return glazeColor(g, q, nrm, q.y, scale); }));
  }
  p.save();
  // The shadow stroke is centred on the body's top edge; the clip keeps it from showing outside
  // the body.
  p.clip(whole);
  for (const Face& f : faces) {
    const size_t a = static_cast<size_t>(f.k), b = static_cast<size_t>((f.k + 1) % n);
    p.stroke(Path().moveTo(top[a]).lineTo(top[b]), scale * 0.02f,
             Color{0.05f, 0.03f, 0.02f, 0.25f});
  }
  p.restore();
  // Uses every corner, the back ones too, as the top is seen whole. Painting it after the rim band
  // covers the band's upper edge.
  const Path rimTop = Path().addPolygon(lipTop);
  p.fill(rimTop, Paint::function([&](Vec2 q) {
           return glazeColor(g, q, normalize(q.x / rl * 0.2f, -0.85f, 0.5f), 0, scale);
         }));
  const float ri = rl - scale * 0.04f;
  const Path opening = Path().addPolygon(ring(d, ri, 0, e));
  // The soil lies lower the more the top is opened to view: an 800 wide, 380 high hexagon with the
  // default lipOut and e = 0.3 has ri 380 and a drop of 51.3 + 19 = 70.3.
  drawOpening(p, opening, opening, ri * e * 0.45f + H * 0.05f, g, scale);
}

}  // namespace tarvik::art
