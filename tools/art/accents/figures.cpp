// Small clay figures in the old style: a fisherman, a sage, a reading scholar and a monk.
// Chunky, rounded forms in muted glazes, read by their silhouettes.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/paint/noise.h"
#include "tools/art/paint/shading.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

const Color kSkin = hex(0xe2b48a);
const Color kInk = hex(0x2a1e18);

// Soft fold lines inside a garment.
void folds(Painter& p, const Path& garment, const std::vector<std::pair<Vec2, Vec2>>& lines,
           Color base) {
  p.save();
  p.clip(garment);
  for (const auto& [a, b] : lines) {
    const Vec2 mid = (a + b) * 0.5f + Vec2{(b.y - a.y) * 0.06f, 0};
    p.stroke(Path().moveTo(a).quadTo(mid, b), 14, withAlpha(shade(base, 0.5f), 0.35f));
    p.stroke(Path().moveTo(a + Vec2{10, 0}).quadTo(mid + Vec2{10, 0}, b + Vec2{10, 0}), 7,
             withAlpha(shade(base, 1.4f), 0.25f));
  }
  p.restore();
}

// A head seen three-quarters on, looking towards `facing` (-1 left, 1 right).
void head(Painter& p, Vec2 c, float r, float facing, bool bald) {
  const Path skull = Path().addEllipse(c, r, r * 1.08f);
  fillLit(p, skull, kSkin, {0.18f, 0.3f, 0.25f});
  // Ear on the far side of the face.
  fillLit(p, Path().addEllipse(c + Vec2{-facing * r * 0.72f, r * 0.1f}, r * 0.16f, r * 0.24f),
          shade(kSkin, 0.92f));
  // Closed, smiling eyes and a touch of cheek.
  for (float e : {0.05f, 0.5f}) {
    const Vec2 ec = c + Vec2{facing * r * e, -r * 0.02f};
    p.stroke(Path()
                 .moveTo(ec + Vec2{-r * 0.12f, 0})
                 .quadTo(ec + Vec2{0, r * 0.08f}, ec + Vec2{r * 0.12f, 0}),
             r * 0.06f, kInk);
  }
  p.fill(Path().addCircle(c + Vec2{facing * r * 0.62f, r * 0.25f}, r * 0.13f),
         Color{0.85f, 0.4f, 0.35f, 0.35f});
  if (!bald) {
    const Path hair = Path()
                          .moveTo(c + Vec2{-r * 1.02f, r * 0.05f})
                          .cubicTo(c + Vec2{-r * 1.1f, -r * 1.3f}, c + Vec2{r * 1.1f, -r * 1.3f},
                                   c + Vec2{r * 1.02f, -r * 0.1f})
                          .quadTo(c + Vec2{r * 0.2f, -r * 0.75f}, c + Vec2{-r * 1.02f, r * 0.05f})
                          .close();
    fillLit(p, hair, hex(0x2a2420), {0.3f, 0.2f, 0.2f});
  }
}

void staff(Painter& p, Vec2 foot, Vec2 top, float width) {
  Polygon line;
  std::vector<float> widths;
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20;
    const Vec2 q = foot + (top - foot) * t + Vec2{std::sin(t * 9.0f) * width * 0.5f, 0};
    line.push_back(q);
    widths.push_back(width * (1.0f - 0.3f * t) *
                     (1.0f + 0.25f * std::max(0.0f, std::sin(t * 23.0f))));
  }
  p.strokeTapered(line, widths,
                  Paint::linear(foot + Vec2{-width, 0}, foot + Vec2{width, 0},
                                Gradient{{{0, hex(0x9a6a3a)}, {1, hex(0x4a2e18)}}}));
}

void fisherman(Painter& p, int variant) {
  const Color trousers = variant == 0 ? hex(0x4a5a6a) : hex(0x5a4a3a);
  // Rod and line behind the figure.
  p.stroke(Path().moveTo({120, -540}).quadTo({420, -880}, {760, -1080}), 14, hex(0x8a6a30));
  p.stroke(Path().moveTo({760, -1080}).quadTo({790, -700}, {770, -260}), 3,
           Color{0.2f, 0.2f, 0.2f, 0.8f});
  // Legs and feet.
  for (float x : {-70.0f, 70.0f}) {
    fillLit(p, Path().addRoundRect(x - 45, -260, 90, 200, 30), trousers);
    fillLit(p, Path().addRoundRect(x - 32, -90, 64, 80, 20), kSkin);
    fillLit(p, Path().addEllipse({x + 18, -12}, 62, 26), hex(0x4a3020));
  }
  // Straw cape, in layered fringes.
  const Path cape = Path()
                        .moveTo({-150, -690})
                        .cubicTo({-240, -520}, {-280, -340}, {-250, -210})
                        .lineTo({250, -210})
                        .cubicTo({280, -340}, {240, -520}, {150, -690})
                        .close();
  fillLit(p, cape, hex(0xa8864e), {0.25f, 0.4f, 0.3f});
  p.save();
  p.clip(cape);
  Rng rng(71);
  for (int row = 0; row < 6; ++row) {
    const float y0 = -690 + row * 85.0f;
    for (int i = 0; i < 40; ++i) {
      const float x = rng.range(-290, 290);
      p.stroke(Path().moveTo({x, y0}).lineTo({x + rng.range(-8, 8), y0 + rng.range(70, 110)}), 5,
               withAlpha(rng.chance(0.5f) ? hex(0x5a4020) : hex(0xd8b878), 0.6f));
    }
    p.stroke(Path().moveTo({-300, y0 + 95}).quadTo({0, y0 + 115}, {300, y0 + 95}), 10,
             Color{0.25f, 0.15f, 0.05f, 0.35f});
  }
  p.restore();
  // Arms reaching to the rod.
  p.strokeTapered(
      {{70, -650}, {150, -620}, {185, -570}, {140, -525}}, {70, 62, 56, 50},
      Paint::linear({60, -660}, {190, -520}, Gradient{{{0, hex(0xb08a50)}, {1, hex(0x6a4a24)}}}));
  fillLit(p, Path().addCircle({130, -520}, 34), kSkin);
  // Fish basket at the hip.
  const Path basket = Path()
                          .moveTo({-250, -440})
                          .lineTo({-130, -440})
                          .lineTo({-145, -300})
                          .quadTo({-190, -280}, {-235, -300})
                          .close();
  fillLit(p, basket, hex(0xb8964e), {0.2f, 0.4f, 0.4f});
  p.save();
  p.clip(basket);
  for (int i = 0; i < 6; ++i)
    p.stroke(Path().moveTo({-260, -430 + i * 25.0f}).lineTo({-120, -430 + i * 25.0f}), 5,
             Color{0.3f, 0.2f, 0.1f, 0.4f});
  p.restore();
  // Head under a wide straw hat.
  head(p, {20, -770}, 90, 1, false);
  const Path hat = Path()
                       .moveTo({-270, -820})
                       .quadTo({-120, -860}, {10, -1000})
                       .quadTo({140, -860}, {290, -820})
                       .quadTo({10, -780}, {-270, -820})
                       .close();
  fillLit(p, hat, hex(0xd0aa62), {0.3f, 0.35f, 0.3f});
  p.save();
  p.clip(hat);
  for (int i = 0; i < 9; ++i) {
    const float x = -240 + i * 62.0f;
    p.stroke(Path().moveTo({10, -1000}).lineTo({x, -800}), 4, Color{0.35f, 0.22f, 0.08f, 0.35f});
  }
  p.restore();
}

void sage(Painter& p, int variant) {
  const Color robe = variant == 0 ? hex(0xd8c49a) : hex(0x7a9a8a);
  const Color sash = variant == 0 ? hex(0x3a5a8a) : hex(0x8a3a2a);
  staff(p, {-300, 0}, {-330, -1060}, 34);
  // Gourd hanging from the staff.
  p.stroke(Path().moveTo({-325, -930}).lineTo({-300, -860}), 5, hex(0x4a3020));
  fillLit(p, Path().addCircle({-298, -800}, 52).addCircle({-300, -870}, 32), hex(0xd49a3a));
  // Long robe.
  const Path body = Path()
                        .moveTo({-130, -720})
                        .cubicTo({-210, -500}, {-260, -200}, {-280, -10})
                        .quadTo({0, 20}, {280, -10})
                        .cubicTo({260, -200}, {210, -500}, {130, -720})
                        .quadTo({0, -760}, {-130, -720})
                        .close();
  fillLit(p, body, robe, {0.2f, 0.35f, 0.3f});
  folds(p, body,
        {{{-60, -600}, {-120, -20}},
         {{40, -580}, {90, -20}},
         {{150, -400}, {220, -20}},
         {{-170, -380}, {-230, -30}}},
        robe);
  fillLit(p, Path().addRoundRect(-150, -520, 300, 50, 20), sash);
  p.fill(
      Path().moveTo({60, -480}).lineTo({100, -300}).lineTo({60, -310}).lineTo({30, -470}).close(),
      sash);
  // Wide sleeves meeting in front, hands on the staff.
  const Path sleeves = Path()
                           .moveTo({-140, -700})
                           .cubicTo({-330, -640}, {-360, -520}, {-300, -470})
                           .lineTo({-130, -500})
                           .cubicTo({-120, -560}, {-90, -620}, {-40, -660})
                           .close();
  fillLit(p, sleeves, shade(robe, 0.95f), {0.25f, 0.35f, 0.35f});
  fillLit(p, Path().addEllipse({-300, -540}, 40, 32), kSkin);
  // Head: a high, bald brow, white brows and a long beard.
  head(p, {-20, -850}, 100, -1, true);
  fillLit(p, Path().addEllipse({-20, -950}, 86, 70), kSkin, {0.25f, 0.2f, 0.1f});
  const Path beard = Path()
                         .moveTo({-110, -820})
                         .cubicTo({-120, -700}, {-70, -560}, {-10, -470})
                         .cubicTo({10, -560}, {70, -700}, {60, -820})
                         .quadTo({-25, -760}, {-110, -820})
                         .close();
  fillLit(p, beard, hex(0xf2f0ea), {0.05f, 0.2f, 0.2f});
  for (float x : {-100.0f, -5.0f}) p.fill(Path().addEllipse({x, -875}, 34, 11), hex(0xf4f2ec));
}

void scholar(Painter& p, int variant) {
  const Color robe = variant == 0 ? hex(0x4a6a9a) : hex(0x8a4a5a);
  // Seated: a broad pyramid of robe on the ground.
  const Path body = Path()
                        .moveTo({-110, -560})
                        .cubicTo({-220, -420}, {-380, -160}, {-420, -10})
                        .quadTo({0, 20}, {420, -10})
                        .cubicTo({380, -160}, {220, -420}, {110, -560})
                        .quadTo({0, -590}, {-110, -560})
                        .close();
  fillLit(p, body, robe, {0.2f, 0.35f, 0.3f});
  folds(p, body, {{{-80, -450}, {-260, -20}}, {{60, -430}, {230, -20}}, {{0, -300}, {0, -20}}},
        robe);
  // Knees under the robe.
  fillLit(p, Path().addEllipse({-190, -90}, 200, 90).addEllipse({190, -90}, 200, 90),
          shade(robe, 1.05f), {0.2f, 0.3f, 0.2f});
  // Open scroll held in both hands.
  const Path scroll = Path().addRoundRect(-210, -400, 420, 150, 8);
  fillLit(p, scroll, hex(0xf0e6cc), {0.05f, 0.15f, 0.2f});
  for (int i = 0; i < 7; ++i) {
    const float x = -170 + i * 55.0f;
    p.stroke(Path().moveTo({x, -380}).lineTo({x, -280}), 6, Color{0.2f, 0.15f, 0.1f, 0.5f}, 1,
             Blend::over, false);
  }
  for (float x : {-215.0f, 215.0f})
    fillLit(p, Path().addRoundRect(x - 16, -420, 32, 190, 12), hex(0x6a3a1a));
  for (float x : {-245.0f, 245.0f}) fillLit(p, Path().addEllipse({x, -330}, 38, 46), kSkin);
  head(p, {0, -660}, 100, -1, false);
  // Scholar's cap.
  fillLit(p, Path().addRoundRect(-55, -830, 110, 80, 14), hex(0x2a2420));
  p.stroke(Path().moveTo({-40, -800}).quadTo({-150, -780}, {-170, -700}), 14, hex(0x2a2420));
}

void monk(Painter& p, int variant) {
  const Color robe = variant == 0 ? hex(0xd88a2a) : hex(0x8a7a6a);
  const Color wrap = variant == 0 ? hex(0x8a3a1e) : hex(0x4a4038);
  const Path body = Path()
                        .moveTo({-120, -690})
                        .cubicTo({-200, -480}, {-240, -200}, {-250, -10})
                        .quadTo({0, 15}, {250, -10})
                        .cubicTo({240, -200}, {200, -480}, {120, -690})
                        .quadTo({0, -730}, {-120, -690})
                        .close();
  fillLit(p, body, robe, {0.2f, 0.35f, 0.3f});
  folds(p, body, {{{-50, -500}, {-140, -20}}, {{60, -480}, {120, -20}}}, robe);
  // Outer wrap over one shoulder.
  const Path sash = Path()
                        .moveTo({-120, -690})
                        .lineTo({-30, -700})
                        .cubicTo({60, -500}, {160, -300}, {240, -120})
                        .lineTo({230, -40})
                        .cubicTo({100, -250}, {-60, -450}, {-120, -690})
                        .close();
  fillLit(p, sash, wrap, {0.2f, 0.3f, 0.3f});
  // Bamboo broom held diagonally.
  p.stroke(Path().moveTo({-320, -760}).lineTo({260, -110}), 20, hex(0xb89a5a));
  const Path brush =
      Path().moveTo({200, -170}).lineTo({400, -10}).lineTo({160, 0}).lineTo({150, -120}).close();
  fillLit(p, brush, hex(0xc8a860), {0.2f, 0.4f, 0.3f});
  p.save();
  p.clip(brush);
  for (int i = 0; i < 12; ++i)
    p.stroke(Path().moveTo({190, -150}).lineTo({160 + i * 22.0f, 0}), 4,
             Color{0.35f, 0.25f, 0.1f, 0.45f});
  p.restore();
  // Hands on the broom handle.
  for (const Vec2& h : {Vec2{-140, -560}, Vec2{40, -350}})
    fillLit(p, Path().addEllipse(h, 42, 36), kSkin);
  head(p, {0, -800}, 100, 1, true);
}

}  // namespace

void drawFigure(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::fisherman:
      fisherman(p, d.variant);
      break;
    case AccentKind::sage:
      sage(p, d.variant);
      break;
    case AccentKind::scholar:
      scholar(p, d.variant);
      break;
    case AccentKind::monk:
      monk(p, d.variant);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
