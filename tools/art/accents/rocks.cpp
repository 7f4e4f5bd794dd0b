// Stones: rounded, craggy masses lit as height fields, with crevices, strata and moss.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// Weights for paint(). The last three start at zero, which switches their effects off, so
// lookFor() can give just the colours and crag and leave the rest to drawRock().
struct RockLook {
  Color base, dark, light;
  float crag = 0.6f;   // depth of crevices
  float strata = 0;    // horizontal layering
  float moss = 0;      // share of the upward faces under moss
  float vertical = 0;  // vertical grooves (weathered scholar stones)
};

// A noisy ellipse about c_, with y growing downwards and the ground at y = 0. outline() and
// paint() both take the edge from radiusAt(), so the shading follows the bumps of the shape.
class Rock {
 public:
  Rock(Vec2 centre, float rx, float ry, float bump, uint32_t seed)
      : c_(centre), rx_(rx), ry_(ry), bump_(bump), seed_(seed) {}

  // The noise is read around a circle, not along the angle itself, so 0 and a full turn give the
  // same radius and the outline closes without a notch.
  float radiusAt(float angle) const {
    return 1.0f +
           bump_ * fbm({std::cos(angle) * 1.3f + 5.0f, std::sin(angle) * 1.3f + 5.0f}, seed_, 3);
  }

  Path outline() const {
    Polygon pts;
    const int n = 96;
    for (int i = 0; i < n; ++i) {
      const float a = 2.0f * tv::kPi * static_cast<float>(i) / n;
      const float r = radiusAt(a);
      // Whatever falls below the ground is flattened onto it, giving the stone a level foot: with
      // c_.y = -260, ry_ = 330 and r = 1 the lowest point would be at 70 and becomes 0.
      pts.push_back({c_.x + rx_ * r * std::cos(a), std::min(0.0f, c_.y + ry_ * r * std::sin(a))});
    }
    return Path().addPolygon(pts);
  }

  // Surface colour at q: a dome broken into flat facets (cleavage planes) with dark
  // crevices along their edges.
  Paint paint(const RockLook& look) const {
    // The function keeps a pointer to this Rock but its own copy of the look, so the Rock must
    // outlive the Paint.
    return Paint::function([this, look](Vec2 q) {
      // Dividing by the radii undoes the ellipse, so the angle of d is the same one outline() used
      // for that direction.
      const Vec2 d{(q.x - c_.x) / rx_, (q.y - c_.y) / ry_};
      const float r = radiusAt(std::atan2(d.y, d.x));
      const float u = std::min(0.98f, d.magnitude() / std::max(r, 0.1f));
      const Vec2 dir = d.magnitude() > 1e-6f ? d / d.magnitude() : Vec2{0, 0};
      // Noise is read in shares of the larger radius, so a small stone has as many facets as a big
      // one.
      const float size = std::max(rx_, ry_);
      const Vec2 k = q / size;
      // Facets: taller than wide on weathered stones, wider than tall on layered ones.
      const Vec2 cellScale{look.vertical > 0 ? 4.5f : 2.4f, look.strata > 0 ? 5.0f : 2.4f};
      const Vec2 warp{fbm(k * 3.0f, seed_ + 2, 2), fbm(k * 3.0f + Vec2{7, 3}, seed_ + 2, 2)};
      const CellDistance cd =
          cellNoise(Vec2{k.x * cellScale.x, k.y * cellScale.y} + warp * 0.6f, seed_ + 1);
      // Separate bytes of the cell's number give tilt in x, tilt in y and tone, each from -0.5 to
      // 0.5. They are constant over a cell, which is what makes a facet look flat.
      const float tx = (static_cast<float>(cd.cell & 0xff) / 255.0f - 0.5f);
      const float ty = (static_cast<float>((cd.cell >> 8) & 0xff) / 255.0f - 0.5f);
      const float bumpX = fbm(k * 10.0f, seed_ + 9, 3),
                  bumpY = fbm(k * 10.0f + Vec2{3, 9}, seed_ + 9, 3);
      float nx = dir.x * u + tx * 0.7f + bumpX * 0.35f,
            ny = dir.y * u + ty * 0.7f - 0.15f + bumpY * 0.35f;
      // The floor keeps the normal facing forward a little at the rim, where u = 0.98 would leave
      // only 0.04.
      float nz = std::sqrt(std::max(0.05f, 1.0f - u * u));
      const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
      nx /= len;
      ny /= len;
      nz /= len;
      // Light from the upper left and front; the three weights form a direction of about unit
      // length.
      const float diffuse = std::max(0.0f, -0.55f * nx - 0.5f * ny + 0.67f * nz);
      const float tone = static_cast<float>((cd.cell >> 16) & 0xff) / 255.0f - 0.5f;
      Color c = mix(look.base, tone > 0 ? look.light : look.dark, std::fabs(tone) * 0.5f);
      const float grain = fbm(k * 24.0f, seed_ + 4, 2);
      c = shade(c, 1.0f + 0.12f * grain);
      if (look.strata > 0) {
        const float band = std::sin(k.y * 60.0f + 5.0f * fbm(k * 2.0f, seed_ + 3, 2));
        c = mix(c, band > 0 ? look.light : look.dark, std::fabs(band) * 0.18f * look.strata);
      }
      if (look.moss > 0 && ny < -0.1f) {
        // Upward faces have negative ny. With moss = 0.4 and ny = -0.5 the sum is the noise plus
        // 0.5, and cover is full from m = 1/3.
        const float m = fbm(k * 7.0f, seed_ + 6, 3) + look.moss - 0.5f + (-ny - 0.1f) * 1.5f;
        if (m > 0) {
          const float fuzz = gradientNoise(k * 120.0f, seed_ + 7);
          const Color moss = mix(hex(0x2a4a16), hex(0x5e8a30), 0.5f + 0.5f * fuzz);
          c = mix(c, moss, std::clamp(m * 3.0f, 0.0f, 1.0f));
        }
      }
      c = shade(c, 0.3f + 0.9f * diffuse);
      // Crevices between facets.
      const float edge = cd.second - cd.nearest;
      // The two distances are equal on a border between cells, so the crevice is 1 there, 0.5 at a
      // difference of 0.03 and gone at 0.06.
      const float crevice = std::clamp(1.0f - edge / 0.06f, 0.0f, 1.0f);
      const float where = std::clamp(0.5f + 1.5f * fbm(k * 2.5f, seed_ + 5, 2), 0.0f, 1.0f);
      // Mixed in after the lighting, so crevices stay dark on lit faces too.
      return mix(c, shade(look.dark, 0.6f), crevice * where * look.crag * 0.8f);
    });
  }

  void draw(Painter& p, const RockLook& look) const {
    const Path o = outline();
    p.fill(o, paint(look));
    // Contact shadow along the ground.
    p.save();
    p.clip(o);
    // The band reaches slightly below the ground and well past both sides; the clip trims it to
    // the stone.
    p.fill(Path().addRect(c_.x - rx_ * 2, -ry_ * 0.25f, rx_ * 4, ry_ * 0.3f),
           Paint::linear({0, -ry_ * 0.25f}, {0, 0},
                         Gradient{{{0, Color::clear()}, {1, Color{0, 0, 0, 0.45f}}}}));
    p.restore();
  }

 private:
  Vec2 c_;
  float rx_, ry_, bump_;
  uint32_t seed_;
};

// A negative variant can leave a negative remainder, which falls to the default look.
RockLook lookFor(int variant) {
  switch (variant % 4) {
    case 0:
      return {hex(0x8a8a86), hex(0x3e3e3c), hex(0xc4c2bc), 0.7f};
    case 1:
      return {hex(0x7a6a5a), hex(0x3a2e26), hex(0xb09a82), 0.55f};
    case 2:
      return {hex(0x5a5e62), hex(0x26282a), hex(0x9aa0a6), 0.8f};
    default:
      return {hex(0xa09684), hex(0x4e463c), hex(0xd4cab6), 0.5f};
  }
}

}  // namespace

void drawRock(Painter& p, const AccentDesign& d) {
  RockLook look = lookFor(d.variant);
  switch (d.kind) {
    case AccentKind::rock:
      Rock({0, -260}, 500, 330, 0.28f, d.seed).draw(p, look);
      break;
    case AccentKind::scholarStone:
      look.vertical = 1.0f;
      look.crag = 0.9f;
      Rock({0, -560}, 230, 600, 0.4f, d.seed).draw(p, look);
      // Weathered hollows right through the stone.
      for (const auto& [c, r] :
           {std::pair{Vec2{-60, -820}, 38.0f}, std::pair{Vec2{70, -520}, 30.0f},
            std::pair{Vec2{-30, -300}, 24.0f}}) {
        // The hollows are painted over the finished stone, not cut from its outline, so what lies
        // behind does not show through.
        p.fill(Path().addEllipse(c, r * 1.3f, r),
               Paint::radial(c + Vec2{r * 0.3f, r * 0.3f}, r * 1.4f,
                             Gradient{{{0, hex(0x0a0a0a)}, {1, shade(look.dark, 0.7f)}}}));
      }
      break;
    case AccentKind::slabRock:
      look.strata = 1.0f;
      look.crag = 0.4f;
      Rock({0, -150}, 560, 200, 0.2f, d.seed).draw(p, look);
      break;
    case AccentKind::mossyRock:
      look.moss = 0.4f;
      Rock({0, -280}, 480, 350, 0.3f, d.seed).draw(p, look);
      break;
    case AccentKind::rockGroup:
      // Drawn from back to front, each with its own seed so the three do not share one pattern.
      Rock({-330, -330}, 280, 380, 0.3f, d.seed).draw(p, look);
      Rock({260, -170}, 300, 220, 0.25f, d.seed + 1).draw(p, look);
      Rock({-20, -110}, 190, 140, 0.3f, d.seed + 2).draw(p, look);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
