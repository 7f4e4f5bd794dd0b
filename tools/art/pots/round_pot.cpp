// Pots that are bodies of revolution (oval, round, bowl, drum, tall round), seen from the
// front and a little above, so the rim is an ellipse and the soil shows inside.
#include <algorithm>
#include <cmath>

#include "tools/art/pots/pot_parts.h"
#include "tools/art/pots/pot_shapes.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

struct RoundBody {
  const PotDesign& d;
  float R, H, e, lipH;

  // Half-width of the body at height share t (0 rim, 1 base).
  float radius(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    float r = 1.0f - (1.0f - d.taper) * std::pow(t, 1.6f);
    r += d.belly * std::sin(tv::kPi * t);
    if (d.round > 0) {
      // A bowl: sides sweep round to a narrower base.
      const float bowl = d.taper + (1.0f - d.taper) * std::sqrt(std::max(0.0f, 1.0f - t * t));
      r = r + (bowl - r) * d.round;
    }
    return R * r;
  }
  float slope(float t) const { return (radius(t + 0.01f) - radius(t - 0.01f)) / (0.02f * H); }
  float y(float t) const { return lipH + t * (H - lipH); }
  float ry(float r) const { return r * e; }

  // Outline: the far half of the top, down one side, the near half of the base, up the other.
  Path outline() const {
    Path path;
    const int n = 48;
    const float r0 = radius(0);
    path.moveTo({-r0, y(0)});
    for (int i = 1; i <= n; ++i) {
      const float a = tv::kPi + tv::kPi * static_cast<float>(i) / n;
      path.lineTo({r0 * std::cos(a), y(0) + ry(r0) * std::sin(a)});
    }
    for (int i = 1; i <= n; ++i) {
      const float t = static_cast<float>(i) / n;
      path.lineTo({radius(t), y(t)});
    }
    const float rb = radius(1);
    for (int i = 1; i < n; ++i) {
      const float a = tv::kPi * static_cast<float>(i) / n;
      path.lineTo({rb * std::cos(a), y(1) + ry(rb) * std::sin(a)});
    }
    for (int i = n; i >= 1; --i) {
      const float t = static_cast<float>(i) / n;
      path.lineTo({-radius(t), y(t)});
    }
    return path.close();
  }

  // The near half of the ring at height t, as an open line.
  Path frontArc(float t, float grow = 0) const {
    const float r = radius(t) + grow;
    Path path;
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
      const float a = tv::kPi * static_cast<float>(i) / n;
      const Vec2 q{r * std::cos(a), y(t) + ry(r) * std::sin(a)};
      if (i == 0)
        path.moveTo(q);
      else
        path.lineTo(q);
    }
    return path;
  }

  // Height share and across-position of the near surface under point q.
  void locate(Vec2 q, float& t, float& u) const {
    t = std::clamp((q.y - lipH) / (H - lipH), 0.0f, 1.0f);
    for (int i = 0; i < 3; ++i) {
      const float r = radius(t);
      u = std::clamp(q.x / r, -1.0f, 1.0f);
      const float front = ry(r) * std::sqrt(1.0f - u * u);
      t = std::clamp((q.y - front - lipH) / (H - lipH), 0.0f, 1.0f);
    }
    u = std::clamp(q.x / radius(t), -1.0f, 1.0f);
  }
};

}  // namespace

void drawRoundPot(Painter& p, const PotDesign& d) {
  const float R = d.width * 0.5f;
  const float e = d.elevation * d.depth;
  const RoundBody body{d, R, d.height, e, d.height * d.lip};
  const float scale = d.width;
  const Glaze& g = d.glaze;

  // Feet first: the body hides their tops.
  const float rb = body.radius(1);
  const float footH = d.height * d.footHeight;
  if (d.feet == PotFeet::ring) {
    const float rr = rb * 0.82f;
    Path ring;
    ring.addEllipse({0, body.y(1) + footH}, rr, body.ry(rr)).addRect(-rr, body.y(1), 2 * rr, footH);
    p.fill(ring, Paint::function([&](Vec2 q) {
             const float u = std::clamp(q.x / rr, -1.0f, 1.0f);
             return shade(glazeColor(g, q, normalize(u, 0, std::sqrt(1 - u * u)), scale, scale),
                          0.8f);
           }));
  } else if (d.feet != PotFeet::none) {
    for (float side : {-1.0f, 1.0f}) {
      const float a = tv::kPi * (0.5f - side * 0.3f);
      const Vec2 top{rb * std::cos(a), body.y(1) + body.ry(rb) * std::sin(a) - footH * 0.1f};
      drawFoot(p, d.feet, top, R * 0.2f, footH, side, g, scale);
    }
  }

  // Body.
  p.fill(body.outline(), Paint::function([&](Vec2 q) {
           float t, u;
           body.locate(q, t, u);
           const float w = std::sqrt(std::max(0.0f, 1.0f - u * u));
           Color c = glazeColor(g, q, normalize(u, -body.slope(t) * w, w), q.y - body.lipH, scale);
           // Darker towards the foot, where less light reaches.
           c = shade(c, 1.0f - 0.22f * std::pow(t, 3.0f));
           return c;
         }));

  // Decoration on the body.
  for (int i = 0; i < d.grooves; ++i) {
    const float t = d.band ? 0.55f + 0.25f * i : 0.18f + 0.2f * i;
    if (t >= 0.95f) break;
    p.stroke(body.frontArc(t), scale * 0.006f, Color{0.05f, 0.03f, 0.02f, 0.45f});
    p.save();
    p.translate(0, scale * 0.005f);
    p.stroke(body.frontArc(t), scale * 0.004f, Color{1, 1, 1, 0.16f});
    p.restore();
  }
  if (d.band) {
    // A raised ring below the rim, lit on its upper edge.
    const float t0 = 0.1f, t1 = 0.22f;
    p.save();
    p.clip(body.outline());
    p.stroke(body.frontArc((t0 + t1) * 0.5f), (t1 - t0) * (d.height - body.lipH),
             Paint::function([&](Vec2 q) {
               const float u = std::clamp(q.x / R, -1.0f, 1.0f);
               const float w = std::sqrt(std::max(0.0f, 1 - u * u));
               return glazeColor(g, q, normalize(u, -0.25f, w), q.y - body.lipH, scale);
             }),
             1, Blend::over, false);
    p.stroke(body.frontArc(t1), scale * 0.006f, Color{0.05f, 0.03f, 0.02f, 0.35f});
    p.restore();
  }
  if (d.studs) {
    for (float t : {0.1f, 0.9f}) {
      const float r = body.radius(t) + scale * 0.004f;
      const int n = 16;
      for (int i = 0; i < n; ++i) {
        const float a = tv::kPi * (static_cast<float>(i) + 0.5f) / n;
        const float sx = std::sin(a);
        const Vec2 c{r * std::cos(a), body.y(t) + body.ry(r) * sx};
        const float sr = scale * 0.011f;
        p.fill(Path().addEllipse(c, sr * std::max(0.25f, sx), sr),
               Paint::radial(c - Vec2{sr * 0.3f, sr * 0.4f}, sr * 1.3f,
                             Gradient{{{0, shade(g.base, 1.5f)},
                                       {0.6f, shade(g.base, 0.8f)},
                                       {1, shade(g.base, 0.45f)}}}));
      }
    }
  }

  // Rim: its standing band, then the top of the rim, then the opening.
  const float rl = R * (1 + d.lipOut * 2);
  Path lipBand;
  lipBand.addEllipse({0, body.lipH}, rl, body.ry(rl)).addRect(-rl, 0, 2 * rl, body.lipH);
  p.fill(lipBand, Paint::function([&](Vec2 q) {
           const float u = std::clamp(q.x / rl, -1.0f, 1.0f);
           const float w = std::sqrt(std::max(0.0f, 1.0f - u * u));
           return glazeColor(g, q, normalize(u, -0.1f, w), std::max(0.0f, q.y), scale);
         }));
  // The rim's shadow on the body just below it.
  p.save();
  p.clip(body.outline());
  p.stroke(body.frontArc(0, scale * 0.01f), scale * 0.02f, Color{0.05f, 0.03f, 0.02f, 0.25f});
  p.restore();

  const Path rimTop = Path().addEllipse({0, 0}, rl, body.ry(rl));
  p.fill(rimTop, Paint::function([&](Vec2 q) {
           return glazeColor(g, q, normalize(q.x / rl * 0.3f, -0.85f, 0.5f), 0, scale);
         }));
  const float ri = rl - scale * 0.035f;
  const float soilDrop = body.ry(ri) * 0.45f + d.height * 0.05f;
  drawOpening(p, Path().addEllipse({0, 0}, ri, body.ry(ri)),
              Path().addEllipse({0, 0}, ri * 0.99f, body.ry(ri * 0.99f)), soilDrop, g, scale);
}

}  // namespace tarvik::art
