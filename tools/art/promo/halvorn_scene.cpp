/*
 * Paints the scene from gradients and dark silhouettes, with y pointing down. Each function paints
 * straight over what is already there, so the caller's order gives the depth. Sky and ridges run 2
 * units past the horizon and half the sun's disc hangs below it; the sea has to come after them to
 * cover that. Sky, clouds, ridges, sea and cliff take their irregularities from the caller's seed,
 * while castle, lighthouse and dragon are fixed outlines measured in thousandths of `size`.
 */
#include "tools/art/promo/halvorn_scene.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

const Color kNight = hex(0x0b0c26);
const Color kDusk = hex(0x3a2460);
const Color kRose = hex(0xc0507a);
const Color kGlow = hex(0xf7a048);
const Color kSilhouette = hex(0x150f24);

}  // namespace

void drawDuskSky(Painter& p, float width, float top, float horizon, float sunX, uint32_t seed) {
  const float h = horizon - top;
  p.fill(
      Path().addRect(0, top, width, h + 2),
      Paint::linear(
          {0, top}, {0, horizon},
          Gradient{
              {{0, kNight}, {0.45f, kDusk}, {0.75f, kRose}, {0.92f, kGlow}, {1, hex(0xffd08a)}}}));
  // Glow of the sun just under the horizon.
  p.fill(Path().addRect(0, top, width, h + 2),
         Paint::radial({sunX, horizon}, width * 0.6f, h * 0.55f,
                       Gradient{{{0, hex(0xffe2a0, 0.85f)},
                                 {0.4f, hex(0xf79a48, 0.35f)},
                                 {1, hex(0xf79a48, 0)}}}));
  p.fill(Path().addCircle({sunX, horizon}, width * 0.06f), hex(0xfff0c8));
  // Stars, thinning towards the glow.
  Rng rng(seed);
  // The count follows the sky's area, which keeps the density equal at different sizes: 1080 by
  // 1240 gives 535 stars, 1000 by 170 gives 68.
  const int stars = static_cast<int>(width * h / 2500);
  for (int i = 0; i < stars; ++i) {
    const float x = rng.range(0, width);
    const float f = rng.uniform();
    // Squaring f crowds the stars towards the top and keeps them in the upper 60% of the sky; f =
    // 0.5 lands 15% of the way down, and the next line halves its alpha.
    const float y = top + h * 0.6f * f * f;
    const float a = (1 - f) * rng.range(0.3f, 1.0f);
    const float r = rng.chance(0.08f) ? rng.range(1.6f, 2.6f) : rng.range(0.6f, 1.3f);
    p.fill(Path().addCircle({x, y}, r * width / 1080), Color{1, 0.97f, 0.9f, a});
  }
}

void drawDuskClouds(Painter& p, float width, float horizon, float scale, uint32_t seed) {
  Rng rng(seed);
  const float k = scale;
  for (int i = 0; i < 7; ++i) {
    const float y = horizon - rng.range(60, 420) * k;
    const float x = rng.range(-0.1f, 0.95f) * width;
    const float w = rng.range(260, 620) * k, h = rng.range(14, 30) * k;
    // Clouds lie 60 k to 420 k above the horizon, so `near` runs from about 0.86 for the lowest to
    // 0.05 for the highest, whatever the scale; dividing by 440 keeps it above zero.
    const float near = 1 - (horizon - y) / (440 * k);
    const Color lit = mix(hex(0xd86a8a), hex(0xffb870), near);
    const Path cloud = Path()
                           .addRoundRect(x, y, w, h, h * 0.5f)
                           .addRoundRect(x + w * 0.2f, y - h * 0.6f, w * 0.5f, h, h * 0.5f);
    p.fill(cloud, Paint::linear({0, y - h}, {0, y + h},
                                Gradient{{{0, withAlpha(shade(kDusk, 1.2f), 0.8f)},
                                          {1, withAlpha(lit, 0.9f)}}}));
  }
}

void drawRidges(Painter& p, float width, float horizon, float scale, uint32_t seed) {
  const float k = scale;
  const Color layers[] = {hex(0x6a3a6e), hex(0x4a2a58)};
  for (int l = 0; l < 2; ++l) {
    Polygon ridge{{0, horizon + 2}};
    for (int i = 0; i <= 60; ++i) {
      const float x = width * static_cast<float>(i) / 60;
      // Peaks keep their spacing across the picture at any scale, so a small scale flattens the
      // ridges rather than shrinking them.
      const float n =
          fbm({x / 260, static_cast<float>(l) * 3.1f}, seed + static_cast<uint32_t>(l), 4);
      // The clamp holds a ridge at least 30 k above the horizon. Noise of 0 gives 30 + 14 = 44 k
      // for the far layer and 70 k for the near one, which is drawn second and darker.
      ridge.push_back({x, horizon - (30 + 26 * l + 70 * std::max(0.0f, n + 0.2f)) * k});
    }
    ridge.push_back({width, horizon + 2});
    p.fill(Path().addPolygon(ridge), layers[l]);
  }
}

void drawSea(Painter& p, float width, float horizon, float bottom, float sunX, uint32_t seed) {
  p.fill(Path().addRect(0, horizon, width, bottom - horizon),
         Paint::linear({0, horizon}, {0, bottom},
                       Gradient{{{0, hex(0x7a4a78)}, {0.25f, hex(0x2c2450)}, {1, hex(0x080a1c)}}}));
  Rng rng(seed);
  const float k = width / 1080;
  // Glitter path under the sun, wider and fainter further down.
  for (int i = 0; i < 420; ++i) {
    const float f = rng.uniform();
    // Squaring f packs the glints near the horizon. On the card, with 680 of sea and k = 1, f =
    // 0.5 puts one 139 below the horizon, at most 240 to either side of the sun and at half
    // strength.
    const float y = horizon + (bottom - horizon) * f * f * 0.8f + 3 * k;
    const float spread = (30 + 420 * f) * k;
    // Multiplying two random draws gathers the glints around the sun's column instead of spreading
    // them evenly.
    const float x = sunX + rng.range(-1, 1) * spread * rng.uniform();
    const float w = rng.range(8, 40) * k * (0.5f + f), h = rng.range(1.2f, 3.0f) * k;
    const float a = (1 - f) * rng.range(0.3f, 0.9f);
    p.fill(Path().addRoundRect(x - w * 0.5f, y, w, h, h * 0.5f), Color{1, 0.82f, 0.55f, a});
  }
  // Dark swell lines.
  for (int i = 0; i < 60; ++i) {
    const float f = rng.uniform();
    // The swell starts a tenth of the way down, leaving the water at the horizon clear. The same f
    // makes nearer lines longer and thicker, from 1.5 k at f = 0 to 4.5 k at f = 1.
    const float y = horizon + (bottom - horizon) * (0.1f + 0.9f * f);
    const float x = rng.range(0, width);
    const float w = rng.range(60, 200) * k * (0.5f + f);
    p.fill(Path().addRoundRect(x, y, w, 3 * k * (0.5f + f), 2 * k),
           Color{0.02f, 0.02f, 0.08f, 0.35f});
  }
}

void drawCliff(Painter& p, float x0, float x1, float topY, float bottom, uint32_t seed) {
  Polygon edge;
  const int n = 50;
  const float w = x1 - x0;
  // Left face drops in crags; the top is nearly level for the castle.
  edge.push_back({x0 - w * 0.25f, bottom});
  for (int i = 0; i <= n; ++i) {
    const float f = static_cast<float>(i) / n;
    // An exponent below 1 makes the face climb steeply from the sea and ease off near the top: at
    // f = 0.1 it has risen 45% of the height, while x, apart from the noise, has come only a tenth
    // of the way in.
    const float y = bottom + (topY - bottom) * std::pow(f, 0.35f);
    const float x = x0 - w * 0.25f * (1 - f) + w * 0.05f * fbm({f * 6, 0.5f}, seed, 3);
    edge.push_back({x, y});
  }
  for (int i = 0; i <= n; ++i) {
    const float f = static_cast<float>(i) / n;
    edge.push_back({x0 + w * f, topY + w * 0.015f * fbm({f * 9, 2.5f}, seed + 1, 2)});
  }
  // The rock goes on for a full w past x1 before dropping straight down, so that edge has to fall
  // outside the image; on the card x1 + w is 1600 against a width of 1080.
  edge.push_back({x1 + w, topY});
  edge.push_back({x1 + w, bottom});
  const Path cliff = Path().addPolygon(edge);
  p.fill(cliff,
         Paint::linear({0, topY}, {0, bottom}, Gradient{{{0, hex(0x2a1c34)}, {1, hex(0x0a0812)}}}));
  // Sunset light catching the crags on the seaward face.
  p.save();
  p.clip(cliff);
  p.fill(
      cliff, Paint::function([=](Vec2 q) {
        // Ledges: ridged noise, stretched across, catching the light on the seaward face.
        const float n = 1.0f - std::fabs(fbm({q.x / (w * 0.12f), q.y / (w * 0.035f)}, seed + 2, 4));
        // Full light left of x0 - 0.15 w, fading to none at x0 + 0.15 w: for x0 = 560 and w = 520,
        // between 482 and 638.
        const float facing = std::clamp((x0 + w * 0.15f - q.x) / (w * 0.3f), 0.0f, 1.0f);
        // Keeps the crests alone: n up to 0.75 gives no ledge, 0.9 gives 0.6.
        const float ledge = std::clamp((n - 0.75f) * 4.0f, 0.0f, 1.0f);
        return Color{0.85f, 0.45f, 0.4f, ledge * 0.3f * facing + 0.04f * n};
      }));
  p.restore();
}

void drawCastle(Painter& p, float cx, float groundY, float size) {
  // Offsets are from the middle of the ground line, with negative y upwards. The tallest flagpole
  // ends at 760 + 300 + 80 = 1140, so the castle stands somewhat taller than `size`.
  const float u = size / 1000;
  auto rect = [&](float x, float y, float w, float h) {
    return Path().addRect(cx + x * u, groundY + y * u, w * u, h * u);
  };
  const Color wall = kSilhouette;
  const Color rim = hex(0x6a3a4a);
  Path body;
  // Curtain wall with battlements.
  body.add(rect(-420, -260, 840, 260));
  // Blocks 40 wide every 72 leave gaps of 32; the twelfth ends at 412, just inside the wall's end
  // at 420.
  for (int i = 0; i < 12; ++i) body.add(rect(-420 + i * 72.0f, -300, 40, 40));
  // Keep and towers.
  struct Tower {
    // `x` is the tower's left edge, not its centre, and `roof` is added on top of `h`.
    float x, w, h, roof;
  };
  const Tower towers[] = {
      {-440, 130, 520, 220}, {-150, 180, 760, 300}, {80, 150, 600, 260}, {330, 120, 460, 200}};
  for (const Tower& t : towers) {
    body.add(rect(t.x, -t.h, t.w, t.h));
    body.addPolygon({{cx + (t.x - 20) * u, groundY - t.h * u},
                     {cx + (t.x + t.w * 0.5f) * u, groundY - (t.h + t.roof) * u},
                     {cx + (t.x + t.w + 20) * u, groundY - t.h * u}});
  }
  p.fill(body, wall);
  // Warm light on the towers' left edges, lit windows and banners.
  for (const Tower& t : towers) {
    p.fill(rect(t.x, -t.h, 10, t.h), withAlpha(rim, 0.8f));
    for (int row = 0; row < 3; ++row) {
      // Window tops sit at 80, 55 and 30% of the tower's height: 416, 286 and 156 on the tower 520
      // high.
      const float wy = -t.h * (0.8f - row * 0.25f);
      const Path win = Path().addRoundRect(cx + (t.x + t.w * 0.5f - 12) * u, groundY + wy * u,
                                           24 * u, 40 * u, 12 * u);
      // Centre of the 40 high window. The glow around it is painted first so the pane stays crisp,
      // and its radius of 60 just fits the narrowest tower, 120 wide.
      const Vec2 c{cx + (t.x + t.w * 0.5f) * u, groundY + (wy + 20) * u};
      p.fill(
          Path().addCircle(c, 60 * u),
          Paint::radial(c, 60 * u, Gradient{{{0, hex(0xffc860, 0.45f)}, {1, hex(0xffc860, 0)}}}));
      p.fill(win, hex(0xffd27a));
    }
    // Has to equal the roof's apex in the outline above, or the flagpole comes away from the roof.
    const Vec2 tip{cx + (t.x + t.w * 0.5f) * u, groundY - (t.h + t.roof) * u};
    p.stroke(Path().moveTo(tip).lineTo(tip + Vec2{0, -80 * u}), 6 * u, wall);
    p.fill(Path()
               .moveTo(tip + Vec2{0, -80 * u})
               .quadTo(tip + Vec2{50 * u, -70 * u}, tip + Vec2{90 * u, -62 * u})
               .lineTo(tip + Vec2{0, -45 * u})
               .close(),
           hex(0xb8323a));
  }
  for (int i = 0; i < 5; ++i) {
    const Vec2 c{cx + (-330 + i * 150.0f) * u, groundY - 150 * u};
    p.fill(Path().addRoundRect(c.x - 10 * u, c.y, 20 * u, 34 * u, 10 * u), hex(0xffc860));
  }
}

void drawLighthouse(Painter& p, float cx, float groundY, float size, float beamAngle) {
  const float u = size / 1000;
  // The beam first, behind everything of the lighthouse.
  const Vec2 lamp{cx, groundY - 780 * u};
  // With y down, a negative angle raises the beam: -28 points up to the right, -160 up to the
  // left.
  const float a = beamAngle * tv::kDeg2Rad;
  // The beam's gradient runs out at `reach`, where its triangle ends, so no far edge shows.
  // `spread` is the half-angle in radians, about 5 degrees.
  const float reach = size * 2.4f, spread = 0.09f;
  p.fill(Path().addPolygon({lamp, lamp + Vec2{std::cos(a - spread), std::sin(a - spread)} * reach,
                            lamp + Vec2{std::cos(a + spread), std::sin(a + spread)} * reach}),
         Paint::radial(lamp, reach, Gradient{{{0, hex(0xfff2c0, 0.55f)}, {1, hex(0xfff2c0, 0)}}}));
  p.fill(Path().addCircle(lamp, 140 * u),
         Paint::radial(lamp, 140 * u, Gradient{{{0, hex(0xfff2c0, 0.8f)}, {1, hex(0xfff2c0, 0)}}}));
  // Rock and tower.
  p.fill(Path()
             .moveTo({cx - 420 * u, groundY + 80 * u})
             .quadTo({cx - 300 * u, groundY - 60 * u}, {cx - 80 * u, groundY - 40 * u})
             .quadTo({cx + 200 * u, groundY - 70 * u}, {cx + 380 * u, groundY + 80 * u})
             .close(),
         kSilhouette);
  const Path tower = Path()
                         .moveTo({cx - 110 * u, groundY - 30 * u})
                         .lineTo({cx - 70 * u, groundY - 700 * u})
                         .lineTo({cx + 70 * u, groundY - 700 * u})
                         .lineTo({cx + 110 * u, groundY - 30 * u})
                         .close();
  p.fill(tower, hex(0x3a2a44));
  p.save();
  p.clip(tower);
  for (int i = 0; i < 3; ++i)
    p.fill(Path().addRect(cx - 150 * u, groundY - (170 + i * 200.0f) * u, 300 * u, 80 * u),
           hex(0x6a2430));
  // The tower's taper and the clip turn this strip into a wedge: 20 units wide at the foot, and
  // gone about 365 up, where the wall has leaned in past the strip's right edge.
  p.fill(Path().addRect(cx - 150 * u, groundY - 700 * u, 60 * u, 700 * u),
         Color{1, 0.6f, 0.4f, 0.2f});
  p.restore();
  p.fill(Path().addRect(cx - 95 * u, groundY - 720 * u, 190 * u, 24 * u), kSilhouette);
  p.fill(Path().addRect(cx - 55 * u, groundY - 840 * u, 110 * u, 120 * u), hex(0xfff0b8));
  p.fill(Path().addPolygon({{cx - 80 * u, groundY - 840 * u},
                            {cx, groundY - 940 * u},
                            {cx + 80 * u, groundY - 840 * u}}),
         kSilhouette);
}

void drawDragon(Painter& p, float cx, float cy, float size) {
  // The snout is at x = -340 and the tail's tip at 660, so `size` covers the whole length and (cx,
  // cy) is a point in the body, not the middle: a size of 520 reaches 177 left and 343 right.
  const float u = size / 1000;
  auto at = [&](float x, float y) { return Vec2{cx + x * u, cy + y * u}; };
  // Tail, neck, legs and near wing share this colour, so their overlapping joints vanish into one
  // silhouette.
  const Color body = hex(0x120c1c);
  // Far wing, a little lighter for depth.
  const Path farWing = Path()
                           .moveTo(at(40, -20))
                           .lineTo(at(220, -330))
                           .quadTo(at(300, -300), at(420, -360))
                           .quadTo(at(360, -240), at(380, -150))
                           .quadTo(at(300, -170), at(250, -90))
                           .quadTo(at(200, -110), at(150, -30))
                           .close();
  p.fill(farWing, hex(0x24182e));
  // Tail: a long tapering curve ending in a spade.
  p.strokeTapered({at(120, 10), at(280, 60), at(420, 40), at(520, -20), at(600, -10)},
                  {60 * u, 42 * u, 26 * u, 14 * u, 8 * u}, body);
  p.fill(Path().moveTo(at(590, -10)).lineTo(at(650, -50)).lineTo(at(660, 10)).close(), body);
  // Body and neck, head with horns facing left.
  p.strokeTapered({at(160, 0), at(40, 0), at(-80, -30), at(-170, -90), at(-230, -120)},
                  {90 * u, 100 * u, 70 * u, 48 * u, 40 * u}, body);
  p.fill(Path()
             .moveTo(at(-200, -150))
             .quadTo(at(-300, -160), at(-340, -110))
             .lineTo(at(-260, -90))
             .quadTo(at(-220, -95), at(-200, -100))
             .close(),
         body);
  p.fill(Path().moveTo(at(-220, -150)).lineTo(at(-170, -220)).lineTo(at(-195, -140)).close(), body);
  p.fill(Path().moveTo(at(-240, -150)).lineTo(at(-215, -205)).lineTo(at(-225, -145)).close(), body);
  p.fill(Path().addCircle(at(-262, -128), 7 * u), hex(0xffb040));
  // Legs tucked under.
  p.strokeTapered({at(-20, 20), at(0, 90), at(-40, 120)}, {30 * u, 22 * u, 14 * u}, body);
  p.strokeTapered({at(120, 30), at(150, 100), at(120, 130)}, {34 * u, 24 * u, 14 * u}, body);
  // Near wing raised high, with its finger bones and scalloped edge.
  const Path wing = Path()
                        .moveTo(at(-20, -30))
                        .lineTo(at(-60, -420))
                        .quadTo(at(60, -470), at(200, -560))
                        .quadTo(at(180, -420), at(240, -330))
                        .quadTo(at(150, -330), at(120, -230))
                        .quadTo(at(60, -250), at(40, -140))
                        .quadTo(at(10, -120), at(60, -20))
                        .close();
  p.fill(wing, body);
  // The bones fan out from the wing's upper joint. That point and these three tips repeat corners
  // of the outline above, so a change has to be made in both places.
  for (const Vec2& tip : {at(200, -560), at(240, -330), at(120, -230)}) {
    p.stroke(Path().moveTo(at(-60, -420)).lineTo(tip), 5 * u, hex(0x3a2a48));
  }
}

}  // namespace tarvik::art
