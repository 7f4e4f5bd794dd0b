// Rectangular and square pots seen from the front and a little above: the front face, the
// rim's top and the soil inside.
#include <algorithm>
#include <cmath>

#include "tools/art/pots/pot_parts.h"
#include "tools/art/pots/pot_shapes.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// The body's outline around x = 0, with y growing downward from the rim's front edge at 0. The
// parameter t runs from 0 under the rim band to 1 at the base. It holds the design by reference,
// so it must not outlive it.
struct BoxBody {
  const PotDesign& d;
  float R, H, lipH, corner;

  float radius(float t) const {
    // Clamping gives samples past either end the end's own width. The belly term vanishes at both
    // ends and is fullest at t = 0.5; with R 500, taper 0.94 and no belly the half width goes from
    // 500 to 470.
    t = std::clamp(t, 0.0f, 1.0f);
    return R * (1.0f - (1.0f - d.taper) * t + d.belly * std::sin(tv::kPi * t));
  }
  float y(float t) const { return lipH + t * (H - lipH); }

  Path front() const {
    Path path;
    const int n = 24;
    path.moveTo({-radius(0), y(0)});
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / n;
      path.lineTo({radius(t), y(t)});
    }
    for (int i = n; i >= 0; --i) {
      const float t = static_cast<float>(i) / n;
      path.lineTo({-radius(t), y(t)});
    }
    return path.close();
  }

  // Normal of the front face under q: flat in the middle, turning round the corners.
  Normal normalAt(Vec2 q) const {
    const float t = std::clamp((q.y - lipH) / (H - lipH), 0.0f, 1.0f);
    const float r = radius(t);
    // Change of half width per unit of height, from samples 0.01 either side of t. A body that
    // narrows downward has a negative slope, so its normal, built with -slope, tips towards the
    // ground.
    const float slope = (radius(t + 0.01f) - radius(t - 0.01f)) / (0.02f * (H - lipH));
    // 0 at the side edge and 1 from one corner width inward, so the sideways part of the normal
    // falls from 0.85 to 0 there and the middle stays flat.
    const float into = std::clamp((r - std::fabs(q.x)) / corner, 0.0f, 1.0f);
    const float nx = (q.x < 0 ? -1.0f : 1.0f) * (1.0f - into) * 0.85f;
    return normalize(nx, -slope, std::sqrt(std::max(0.05f, 1.0f - nx * nx)));
  }
};

// A rectangle seen from above at a slant: near edge at y, far edge higher and a touch
// narrower, corners rounded.
Path topRect(float halfW, float y, float depthOnScreen, float corner) {
  const float far = halfW * 0.97f;
  const float yf = y - depthOnScreen;
  // Two corners share each slanted side, so each gets at most 0.45 of the depth: a depth of 100
  // leaves at least 10 between the curves, and they cannot cross.
  const float c = std::min(corner, depthOnScreen * 0.45f);
  Path p;
  p.moveTo({-halfW + c, y})
      .lineTo({halfW - c, y})
      .quadTo({halfW, y}, {halfW - c * 0.1f, y - c})
      .lineTo({far, yf + c})
      .quadTo({far, yf}, {far - c, yf})
      .lineTo({-far + c, yf})
      .quadTo({-far, yf}, {-far, yf + c})
      .lineTo({-halfW + c * 0.1f, y - c})
      .quadTo({-halfW, y}, {-halfW + c, y})
      .close();
  return p;
}

}  // namespace

// Painted in overlapping order: feet, front face, band, rim and opening, each covering the seams
// of what came before. The rim's front edge lies at y = 0 and the top rises above it into negative
// y, so the caller places the pot through the painter's transform.
void drawBoxPot(Painter& p, const PotDesign& d) {
  const float R = d.width * 0.5f;
  const float scale = d.width;
  const Glaze& g = d.glaze;
  const BoxBody body{d, R, d.height, d.height * d.lip, d.width * 0.035f};

  // Feet.
  const float footH = d.height * d.footHeight;
  const float rb = body.radius(1);
  if (d.feet == PotFeet::ring) {
    // Starts 2 units above the base, so the front face painted later hides the join.
    const Path plinth =
        Path().addRoundRect(-rb * 0.97f, body.y(1) - 2, rb * 1.94f, footH + 2, footH * 0.3f);
    p.fill(plinth, Paint::function([&](Vec2 q) {
             return shade(glazeColor(g, q, normalize(q.x / rb * 0.5f, 0.1f, 1), scale, scale),
                          0.82f);
           }));
  } else if (d.feet != PotFeet::none) {
    const float fw = R * (d.feet == PotFeet::cloud ? 0.24f : 0.16f);
    for (float side : {-1.0f, 1.0f}) {
      // The centre sits 0.55 of a foot width in from the base corner, leaving the foot's outer
      // edge 0.05 of its width inside the body.
      drawFoot(p, d.feet, {side * (rb - fw * 0.55f), body.y(1)}, fw, footH, side, g, scale);
    }
  }

  // Front face.
  const Path front = body.front();
  p.fill(front, Paint::function([&](Vec2 q) {
           const float t = std::clamp((q.y - body.lipH) / (d.height - body.lipH), 0.0f, 1.0f);
           Color c = glazeColor(g, q, body.normalAt(q), q.y - body.lipH, scale);
           // The cube keeps the darkening near the ground: the factor is 0.975 halfway down and
           // 0.8 at the base.
           return shade(c, 1.0f - 0.2f * std::pow(t, 3.0f));
         }));
  p.save();
  // Grooves are drawn 1.2 R to either side, and this clip cuts them to the curved outline.
  p.clip(front);
  for (int i = 0; i < d.grooves; ++i) {
    // The raised band takes t from 0.08 to 0.2, so with a band the grooves start well below it at
    // 0.6; without one they start at 0.2.
    const float y = body.y(d.band ? 0.6f + 0.2f * i : 0.2f + 0.22f * i);
    p.fill(Path().addRect(-R * 1.2f, y, R * 2.4f, scale * 0.005f),
           Color{0.05f, 0.03f, 0.02f, 0.4f});
    p.fill(Path().addRect(-R * 1.2f, y + scale * 0.005f, R * 2.4f, scale * 0.004f),
           Color{1, 1, 1, 0.14f});
  }
  if (d.panel) {
    const float y0 = body.y(d.band ? 0.32f : 0.22f), y1 = body.y(0.82f);
    const float r = body.radius(0.5f) * 0.72f;
    const Path panel = Path().addRoundRect(-r, y0, 2 * r, y1 - y0, scale * 0.02f);
    p.stroke(panel, scale * 0.007f, Color{0.05f, 0.03f, 0.02f, 0.35f});
    p.save();
    // The pale outline lies a little down and right of the dark one, which makes the panel look
    // sunk.
    p.translate(scale * 0.003f, scale * 0.004f);
    p.stroke(panel, scale * 0.004f, Color{1, 1, 1, 0.15f});
    p.restore();
  }
  p.restore();

  if (d.band) {
    // Drawn after the clip is lifted, because the band stands out past the sides and would lose
    // its ends.
    const float y0 = body.y(0.08f), y1 = body.y(0.2f);
    const float r = body.radius(0.1f) + scale * 0.006f;
    p.fill(Path().addRoundRect(-r, y0, 2 * r, y1 - y0, scale * 0.004f),
           Paint::function([&](Vec2 q) {
             const float v = (q.y - y0) / (y1 - y0);
             const float into = std::clamp((r - std::fabs(q.x)) / body.corner, 0.0f, 1.0f);
             const float nx = (q.x < 0 ? -1.0f : 1.0f) * (1 - into) * 0.85f;
             return glazeColor(g, q, normalize(nx, 0.8f * (v - 0.5f), 1), q.y, scale);
           }));
  }

  // Rim band, its shadow, the rim's top and the opening.
  const float rl = R * (1 + d.lipOut * 2);
  const float deep = d.width * d.depth * d.elevation;
  const Path lip = Path().addRoundRect(-rl, 0, 2 * rl, body.lipH, body.lipH * 0.25f);
  p.fill(lip, Paint::function([&](Vec2 q) {
           const float into = std::clamp((rl - std::fabs(q.x)) / body.corner, 0.0f, 1.0f);
           const float nx = (q.x < 0 ? -1.0f : 1.0f) * (1 - into) * 0.85f;
           const float v = q.y / std::max(body.lipH, 1.0f);
           return glazeColor(g, q, normalize(nx, 0.5f * (v - 0.3f), 1), q.y, scale);
         }));
  p.save();
  // The shadow is as wide as the overhanging rim; the clip keeps it on the face.
  p.clip(front);
  p.fill(Path().addRect(-rl, body.lipH, 2 * rl, d.height * 0.08f),
         Paint::linear({0, body.lipH}, {0, body.lipH + d.height * 0.08f},
                       Gradient{{{0, Color{0.05f, 0.03f, 0.02f, 0.35f}}, {1, Color::clear()}}}));
  p.restore();

  const Path rimTop = topRect(rl, 0, deep, scale * 0.02f);
  p.fill(rimTop, Paint::function([&](Vec2 q) {
           return glazeColor(g, q, normalize(q.x / rl * 0.2f, -0.85f, 0.5f), 0, scale);
         }));
  const float inset = scale * 0.035f;
  const float ri = rl - inset;
  // Takes 1.1 parts of foreshortened inset off both the near and the far side. Width 1000, depth
  // 0.62 and elevation 0.22 make the top 136.4 deep and the opening 119.5, with about 8.5 of rim
  // before and behind it.
  const float innerDeep = deep - inset * d.elevation * 2.2f;
  const Path opening = topRect(ri, -inset * d.elevation * 1.1f, innerDeep, scale * 0.015f);
  const float soilDrop = innerDeep * 0.4f + d.height * 0.05f;
  drawOpening(p, opening, opening, soilDrop, g, scale);
}

}  // namespace tarvik::art
