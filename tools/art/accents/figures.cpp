// Glazed clay figures of the kind set beside bonsai: a fisherman, a sage, a reading
// scholar, a meditating monk, a woodcutter, a laughing monk, a monk sweeping, a zither
// player and a traveller under an umbrella. Robes in glossy glazes, faces and hands bare.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/accents/clay_people.h"
#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// A thin line of dark glaze (fishing line, cords).
void cord(Painter& p, const Polygon& pts, float width) {
  Path path;
  path.moveTo(pts.front());
  for (size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
  p.stroke(path, width, Color{0.14f, 0.1f, 0.08f, 0.8f});
}

// A standing fisherman in a straw rain cape and a wide hat, his rod held before him.
void fisherman(Painter& p, uint32_t seed) {
  const Glaze rod = glossGlaze(0x5a3a20, 0x2a1a0e, seed);
  const Glaze trousers = glossGlaze(0x3e5a78, 0x1e2e44, seed + 1);
  const Glaze straw = glossGlaze(0xb89250, 0x6a4a20, seed + 2);
  const Glaze basketGlaze = glossGlaze(0x8a7a3e, 0x4a4018, seed + 3);
  // Rod rising from his hands, its line hanging to the water.
  clayPart(p, tube(smoothLine({{90, -540}, {280, -790}, {470, -1010}}), {22, 14, 8}), rod, 8);
  cord(p, {{470, -1010}, {486, -700}, {480, -380}}, 3);
  // Legs and bare feet.
  for (float x : {-62.0f, 58.0f}) {
    clayPart(p, tube({{x, -360}, {x + 4, -200}, {x + 2, -80}}, {104, 96, 84}), trousers, 40,
             folds({{{x - 20, -300}, {x - 10, -120}, 14, 6}}));
    clayPart(p,
             smoothShape({{x - 40, -70}, {x + 30, -82}, {x + 62, -30}, {x + 50, 0}, {x - 44, 0}}),
             bisque(seed + 4), 28);
  }
  // Fish basket hanging at the left hip.
  clayPart(
      p,
      smoothShape(
          {{-300, -470}, {-150, -470}, {-140, -380}, {-170, -300}, {-230, -285}, {-290, -310}}),
      basketGlaze, 55, [](Vec2 q) {
        return 5.0f * std::sin(q.y * 0.2f) + 3.0f * std::sin(q.x * 0.25f + q.y * 0.05f);
      });
  // The straw cape hangs from the shoulders in tiers, wider at its hem.
  const Path cape = smoothShape({{-120, -720},
                                 {-190, -640},
                                 {-235, -500},
                                 {-270, -360},
                                 {-230, -305},
                                 {-80, -292},
                                 {80, -292},
                                 {230, -305},
                                 {265, -360},
                                 {230, -500},
                                 {185, -640},
                                 {120, -720},
                                 {0, -742}});
  clayPart(p, cape, straw, 80, strawTexture(78, 9));
  // Sleeves under the cape's edge, hands together round the rod.
  clayPart(p, smoothShape({{60, -660}, {170, -620}, {175, -540}, {110, -505}, {40, -540}}), straw,
           40, strawTexture(40, 7));
  clayHand(p, {70, -528}, 36, -10, seed + 5);
  clayHand(p, {118, -560}, 34, 20, seed + 5);
  // Head and the wide hat.
  clayHead(p, {18, -775}, 86, {.facing = 0.45f}, seed + 6);
  const Path hat =
      smoothShape({{-275, -812}, {-120, -880}, {10, -985}, {140, -880}, {295, -812}, {20, -790}});
  clayPart(p, hat, straw, 40, [](Vec2 q) {
    const float a = std::atan2(q.y + 985.0f, q.x - 10.0f);
    return 6.0f * std::sin(a * 60.0f) + 3.0f * std::sin(q.y * 0.3f);
  });
}

// An old sage in a long robe, leaning on a knotted staff hung with a gourd.
void sage(Painter& p, uint32_t seed) {
  const Glaze robe = glossGlaze(0x8aa894, 0x3e6452, seed);
  const Glaze sash = glossGlaze(0x2e4a7a, 0x14243e, seed + 1);
  const Glaze wood = glossGlaze(0x7a5230, 0x3a2414, seed + 2);
  const Glaze gourd = glossGlaze(0xd89a34, 0x8a5014, seed + 3);
  const Glaze white = glossGlaze(0xf2eee4, 0xb8b2a4, seed + 4);
  // Staff, knotted, standing at his right.
  Polygon staff;
  std::vector<float> widths;
  for (int i = 0; i <= 16; ++i) {
    const float t = static_cast<float>(i) / 16;
    staff.push_back({-300 + 10 * std::sin(t * 9.0f) - 30 * t, -1060 * t});
    widths.push_back(42 - 12 * t + 10 * std::max(0.0f, std::sin(t * 27.0f)));
  }
  clayPart(p, tube(staff, widths), wood, 14);
  cord(p, {{-325, -930}, {-312, -880}}, 6);
  clayPart(p, Path().addCircle({-310, -815}, 56).addCircle({-312, -885}, 32), gourd, 40);
  // The robe, to the ground, its hem spreading.
  const Path body = smoothShape({{-130, -720},
                                 {-190, -560},
                                 {-240, -300},
                                 {-280, -40},
                                 {-250, 0},
                                 {0, 10},
                                 {250, 0},
                                 {285, -40},
                                 {250, -300},
                                 {200, -560},
                                 {135, -720},
                                 {0, -750}});
  clayPart(p, body, robe, 90,
           folds({{{-60, -600}, {-130, -30}, 22, 16},
                  {{40, -580}, {80, -30}, 22, 16},
                  {{150, -420}, {215, -30}, 20, 14},
                  {{-175, -380}, {-215, -40}, 20, 14},
                  {{-10, -300}, {-20, -40}, 18, 10}}));
  clayPart(p, Path().addRoundRect(-150, -525, 300, 54, 24), sash, 20);
  clayPart(p, smoothShape({{40, -490}, {90, -470}, {110, -300}, {70, -300}}), sash, 16);
  // Wide sleeves meeting in front, hands on the staff.
  const Path sleeves = smoothShape({{-120, -705},
                                    {-250, -660},
                                    {-330, -560},
                                    {-320, -470},
                                    {-220, -470},
                                    {-120, -520},
                                    {-50, -640}});
  clayPart(p, sleeves, robe, 60, folds({{{-240, -640}, {-290, -500}, 16, 12}}));
  clayHand(p, {-306, -560}, 40, 10, seed + 5);
  // Head: a high bald crown, white brows and a long beard.
  clayHead(p, {-20, -845}, 104, {.facing = -0.3f, .bald = true, .beard = true, .brow = 0.3f},
           seed + 6);
  const Path beard = smoothShape({{-100, -800},
                                  {-105, -700},
                                  {-60, -580},
                                  {-24, -520},
                                  {10, -585},
                                  {45, -700},
                                  {45, -800},
                                  {-28, -770}});
  clayPart(p, beard, white, 30, [](Vec2 q) { return 5.0f * std::sin(q.x * 0.14f + q.y * 0.01f); });
}

// A scholar seated cross-legged on the ground, reading an open scroll.
void scholar(Painter& p, uint32_t seed) {
  const Glaze robe = glossGlaze(0x35598a, 0x162a4a, seed);
  const Glaze lining = glossGlaze(0xe0d6bc, 0x9a8e70, seed + 1);
  const Glaze paper = glossGlaze(0xf0e8d2, 0xc4b690, seed + 2);
  const Glaze roller = glossGlaze(0x7a3a1c, 0x3a1a0a, seed + 3);
  const Glaze cap = glossGlaze(0x2a2624, 0x0a0808, seed + 4);
  // Crossed legs under the robe: a broad, low base.
  const Path legs = smoothShape({{-410, -10},
                                 {-380, -150},
                                 {-200, -230},
                                 {0, -205},
                                 {200, -230},
                                 {390, -150},
                                 {420, -10},
                                 {0, 8}});
  clayPart(p, legs, robe, 110,
           folds({{{-300, -120}, {-60, -60}, 20, 14}, {{300, -120}, {60, -60}, 20, 14}}));
  // Body, tapering to the shoulders.
  const Path body = smoothShape({{-120, -560},
                                 {-230, -430},
                                 {-290, -250},
                                 {-220, -170},
                                 {0, -150},
                                 {220, -170},
                                 {290, -250},
                                 {230, -430},
                                 {120, -560},
                                 {0, -585}});
  clayPart(p, body, robe, 100,
           folds({{{-80, -470}, {-190, -200}, 20, 14}, {{80, -470}, {190, -200}, 20, 14}}));
  // The robe's pale collar crossing over the chest.
  clayPart(p, smoothShape({{-90, -560}, {-40, -545}, {30, -470}, {10, -440}, {-50, -500}}), lining,
           12);
  clayPart(p, smoothShape({{90, -560}, {40, -545}, {-10, -480}, {10, -455}, {60, -505}}), lining,
           12);
  // Sleeves reaching forward and the open scroll between the hands.
  for (float s : {-1.0f, 1.0f}) {
    clayPart(p,
             smoothShape({{s * 110, -540},
                          {s * 250, -470},
                          {s * 300, -360},
                          {s * 250, -300},
                          {s * 160, -330},
                          {s * 120, -420}}),
             robe, 60, folds({{{s * 200, -480}, {s * 250, -340}, 14, 10}}));
  }
  const Path sheet =
      smoothShape({{-220, -420}, {0, -400}, {220, -420}, {215, -300}, {0, -285}, {-215, -300}});
  clayPart(p, sheet, paper, 18, [](Vec2 q) { return -3.0f * (std::sin(q.x * 0.11f) > 0.6f); });
  for (int i = 0; i < 7; ++i) {
    const float x = -160 + i * 53.0f;
    p.stroke(Path().moveTo({x, -385}).lineTo({x, -305}), 7, Color{0.2f, 0.15f, 0.1f, 0.55f}, 1,
             Blend::over, false);
  }
  for (float s : {-1.0f, 1.0f}) {
    clayPart(p, Path().addRoundRect(s * 228 - 18, -440, 36, 170, 16), roller, 16);
    clayHand(p, {s * 262, -355}, 40, s * 20, seed + 5);
  }
  // Head bowed over the scroll under a black scholar's cap.
  clayHead(p, {0, -660}, 100, {.facing = 0.1f}, seed + 6);
  for (float s : {-1.0f, 1.0f})
    clayPart(p, tube({{s * 40, -790}, {s * 150, -800}}, {22, 16}), cap, 8);
  clayPart(p, Path().addRoundRect(-70, -840, 140, 100, 30), cap, 30);
}

// A monk seated in meditation on a round cushion, hands folded in his lap.
void meditatingMonk(Painter& p, uint32_t seed) {
  const Glaze robe = glossGlaze(0xd8902c, 0x8a4a10, seed);
  const Glaze wrap = glossGlaze(0x9a3a1c, 0x4a160a, seed + 1);
  const Glaze cushion = glossGlaze(0x3a5a3e, 0x1a2e1e, seed + 2);
  const Glaze beads = glossGlaze(0x5a2a1a, 0x200a04, seed + 3);
  clayPart(p, Path().addEllipse({0, -70}, 380, 75), cushion, 60,
           [](Vec2 q) { return 4.0f * std::sin(std::atan2(q.y + 70, q.x) * 14.0f); });
  // Knees wide in the lotus seat, the robe falling over them.
  const Path legs = smoothShape({{-360, -110},
                                 {-340, -230},
                                 {-180, -300},
                                 {0, -270},
                                 {180, -300},
                                 {340, -230},
                                 {360, -110},
                                 {0, -95}});
  clayPart(p, legs, robe, 120,
           folds({{{-260, -200}, {-40, -140}, 22, 14}, {{260, -200}, {40, -140}, 22, 14}}));
  const Path body = smoothShape({{-130, -600},
                                 {-230, -480},
                                 {-250, -320},
                                 {-160, -250},
                                 {0, -240},
                                 {160, -250},
                                 {250, -320},
                                 {230, -480},
                                 {130, -600},
                                 {0, -625}});
  clayPart(p, body, robe, 110,
           folds({{{-150, -480}, {-170, -300}, 20, 12}, {{160, -470}, {180, -300}, 20, 12}}));
  // The outer robe over his left shoulder, across the chest.
  clayPart(p,
           smoothShape({{-135, -600},
                        {-40, -612},
                        {90, -470},
                        {210, -330},
                        {170, -290},
                        {40, -380},
                        {-90, -470},
                        {-150, -560}}),
           wrap, 40, folds({{{-60, -560}, {150, -330}, 16, 8}}));
  // Hands resting one in the other.
  clayPart(p, Path().addEllipse({0, -285}, 95, 46), bisque(seed + 4), 40);
  p.stroke(Path().moveTo({-60, -292}).quadTo({0, -270}, {60, -292}), 6,
           Color{0.3f, 0.15f, 0.08f, 0.4f});
  // Prayer beads round the neck.
  for (int i = 0; i < 13; ++i) {
    const float a = tv::kPi * (0.15f + 0.7f * static_cast<float>(i) / 12);
    clayPart(p, Path().addCircle({std::cos(a) * 110, -600 + std::sin(a) * 120}, 17), beads, 14, {},
             0.2f);
  }
  clayHead(p, {0, -700}, 100, {.bald = true}, seed + 5);
}

// A woodcutter bent under the bundle of firewood on his back, stepping out.
void woodcutter(Painter& p, uint32_t seed) {
  const Glaze jacket = glossGlaze(0x6e4a2c, 0x2e1a0c, seed);
  const Glaze trousers = glossGlaze(0x50606a, 0x242e34, seed + 1);
  const Glaze sticks = glossGlaze(0x8a6a42, 0x4a3218, seed + 2);
  const Glaze rope = glossGlaze(0xc8b07a, 0x7a6030, seed + 3);
  const Glaze cloth = glossGlaze(0x2a4a6a, 0x102030, seed + 4);
  const Glaze iron = glossGlaze(0x5a5c60, 0x1e2022, seed + 5);
  // Legs in a stride: the back one first.
  clayPart(p, tube(smoothLine({{-40, -380}, {-110, -200}, {-170, -40}}), {100, 88, 80}), trousers,
           40);
  clayPart(p, smoothShape({{-230, -60}, {-150, -70}, {-120, -20}, {-140, 0}, {-240, 0}}),
           bisque(seed + 6), 22);
  clayPart(p, tube(smoothLine({{40, -380}, {90, -200}, {120, -40}}), {104, 92, 82}), trousers, 40);
  clayPart(p, smoothShape({{70, -60}, {150, -70}, {200, -20}, {190, 0}, {80, 0}}), bisque(seed + 6),
           22);
  // The bundle of sticks on his back, tied round.
  Rng rng(seed);
  for (int i = 0; i < 13; ++i) {
    const float y = -540 - i * 28.0f + rng.range(-10, 10);
    const float x0 = -440 + rng.range(-50, 40), x1 = 70 + rng.range(-60, 60);
    const float lean = rng.range(-40, 40);
    const float w = rng.range(30, 46);
    clayPart(
        p, tube({{x0, y + 110 + lean}, {x1, y - 110 - lean}}, {w, w * 0.85f}), sticks, w * 0.45f,
        [](Vec2 q) { return 3.0f * std::sin((q.x + q.y * 0.5f) * 0.2f); }, 0.3f);
  }
  for (float t : {0.3f, 0.7f}) {
    const float x = -430 + 510 * t;
    clayPart(p,
             tube(smoothLine({{x - 40, -830 + 240 * (1 - t)},
                              {x, -700 + 240 * (1 - t) - 40},
                              {x + 40, -560 + 240 * (1 - t) - 120}}),
                  {22, 22, 22}),
             rope, 10);
  }
  // Jacket, leaning forward, belted.
  const Path body = smoothShape({{-70, -700},
                                 {-160, -600},
                                 {-170, -440},
                                 {-110, -350},
                                 {80, -340},
                                 {170, -400},
                                 {190, -560},
                                 {120, -690}});
  clayPart(p, body, jacket, 80,
           folds({{{-60, -620}, {-90, -380}, 18, 12}, {{90, -620}, {120, -400}, 18, 12}}));
  clayPart(p, tube({{-150, -420}, {0, -400}, {160, -420}}, {40, 40, 40}), cloth, 16);
  // His arm forward, an axe in his hand.
  clayPart(p, tube(smoothLine({{130, -640}, {230, -540}, {280, -430}}), {84, 74, 64}), jacket, 34);
  clayPart(p, tube({{300, -640}, {280, -300}}, {20, 18}), sticks, 8);
  clayPart(p, smoothShape({{300, -650}, {390, -690}, {410, -610}, {300, -600}}), iron, 16);
  clayHand(p, {284, -420}, 38, 60, seed + 7);
  // Head forward, a cloth tied round the brow.
  clayHead(p, {90, -780}, 86, {.facing = 0.7f, .eyesOpen = true}, seed + 8);
  clayPart(p, tube(smoothLine({{0, -810}, {90, -835}, {170, -812}}), {34, 34, 34}), cloth, 14);
  clayPart(p, tube(smoothLine({{10, -810}, {-40, -770}, {-70, -720}}), {26, 22, 16}), cloth, 10);
}

// The laughing monk: a round belly, a sack over his shoulder, laughing aloud.
void laughingMonk(Painter& p, uint32_t seed) {
  const Glaze robe = glossGlaze(0xe6dcc4, 0x9a8c6a, seed);
  const Glaze sack = glossGlaze(0x9a6a3a, 0x4a2e12, seed + 1);
  const Glaze beads = glossGlaze(0x7a2a18, 0x300c04, seed + 2);
  const Glaze skin = bisque(seed + 3);
  // The sack slung over his left shoulder, behind him.
  clayPart(p,
           smoothShape({{-420, -760},
                        {-320, -860},
                        {-180, -840},
                        {-150, -700},
                        {-220, -560},
                        {-360, -540},
                        {-440, -620}}),
           sack, 110, folds({{{-330, -800}, {-250, -600}, 26, 16}}));
  // Legs and feet below the robe.
  for (float x : {-130.0f, 130.0f}) {
    clayPart(
        p,
        smoothShape(
            {{x - 70, -90}, {x + 60, -100}, {x + x * 0.5f, -20}, {x + x * 0.5f, 0}, {x - 90, 0}}),
        skin, 30);
  }
  // Robe, open over the belly, wide at the hem.
  const Path robeShape = smoothShape({{-190, -700},
                                      {-330, -560},
                                      {-380, -320},
                                      {-340, -90},
                                      {0, -70},
                                      {340, -90},
                                      {380, -320},
                                      {330, -560},
                                      {190, -700},
                                      {0, -730}});
  clayPart(p, robeShape, robe, 110,
           folds({{{-250, -500}, {-300, -120}, 24, 16}, {{250, -500}, {300, -120}, 24, 16}}));
  // The great bare belly and chest.
  clayPart(p,
           smoothShape({{-150, -640},
                        {-220, -480},
                        {-240, -300},
                        {-160, -170},
                        {0, -140},
                        {160, -170},
                        {240, -300},
                        {220, -480},
                        {150, -640},
                        {0, -660}}),
           skin, 170);
  clayPart(p, Path().addEllipse({0, -300}, 20, 16), bisque(seed + 4, 0xa87050), 12, {}, 0.1f);
  // Arm raised to the sack's neck, the other on his belly.
  clayPart(p, tube(smoothLine({{-200, -640}, {-280, -700}, {-260, -800}}), {110, 96, 84}), robe,
           44);
  clayHand(p, {-250, -810}, 46, -30, seed + 5);
  clayPart(p, tube(smoothLine({{210, -620}, {300, -470}, {200, -360}}), {110, 98, 86}), robe, 44);
  clayHand(p, {180, -360}, 48, 30, seed + 5);
  // Beads and the laughing head with its long ear lobes.
  for (int i = 0; i < 15; ++i) {
    const float a = tv::kPi * (0.1f + 0.8f * static_cast<float>(i) / 14);
    clayPart(p, Path().addCircle({std::cos(a) * 140, -650 + std::sin(a) * 150}, 20), beads, 16, {},
             0.2f);
  }
  clayHead(p, {0, -780}, 125, {.bald = true, .smile = true}, seed + 6);
}

// A monk sweeping the path with a bamboo broom.
void sweepingMonk(Painter& p, uint32_t seed) {
  const Glaze robe = glossGlaze(0x76786e, 0x363830, seed);
  const Glaze under = glossGlaze(0xd4ccb8, 0x8a826c, seed + 1);
  const Glaze bamboo = glossGlaze(0xb8a05a, 0x6a5a24, seed + 2);
  // Broom: its head on the ground before him, the handle up past his shoulder.
  clayPart(p, tube({{-380, -40}, {-200, -300}}, {26, 26}), bamboo, 10);
  const Path brush =
      smoothShape({{-360, -90}, {-300, -110}, {-240, -20}, {-300, 0}, {-560, 0}, {-520, -40}});
  clayPart(p, brush, bamboo, 24, [](Vec2 q) { return 6.0f * std::sin(q.x * 0.3f + q.y * 0.12f); });
  // Robe to the ground, over a pale under-robe showing at the hem.
  clayPart(p, smoothShape({{-200, -60}, {-180, 0}, {190, 0}, {210, -60}}), under, 20);
  const Path body = smoothShape({{-120, -700},
                                 {-190, -540},
                                 {-230, -300},
                                 {-250, -60},
                                 {0, -40},
                                 {250, -60},
                                 {220, -300},
                                 {180, -540},
                                 {125, -700},
                                 {0, -728}});
  clayPart(p, body, robe, 90,
           folds({{{-40, -600}, {-110, -80}, 22, 16},
                  {{60, -600}, {110, -80}, 22, 16},
                  {{160, -420}, {200, -90}, 18, 12}}));
  // Both arms forward, the handle held across the body.
  clayPart(p, tube(smoothLine({{-110, -660}, {-170, -560}, {-100, -470}}), {96, 86, 76}), robe, 40);
  clayPart(p, tube(smoothLine({{120, -660}, {90, -590}, {10, -590}}), {96, 86, 76}), robe, 40);
  clayPart(p, tube({{-200, -300}, {120, -760}}, {26, 22}), bamboo, 10);
  clayHand(p, {-88, -462}, 40, 50, seed + 3);
  clayHand(p, {8, -598}, 40, 40, seed + 3);
  clayHead(p, {0, -800}, 98, {.facing = -0.5f, .bald = true}, seed + 4);
}

// A musician seated with a long zither across his knees.
void zitherPlayer(Painter& p, uint32_t seed) {
  const Glaze robe = glossGlaze(0x2f6a54, 0x123226, seed);
  const Glaze sash = glossGlaze(0xb8883a, 0x6a4412, seed + 1);
  const Glaze lacquer = glossGlaze(0x3a1a12, 0x100604, seed + 2);
  const Glaze silk = glossGlaze(0xe8dcb8, 0xa09070, seed + 3);
  // Seated legs, then the body.
  const Path legs = smoothShape({{-380, -10},
                                 {-350, -160},
                                 {-160, -220},
                                 {60, -200},
                                 {260, -210},
                                 {400, -140},
                                 {420, -10},
                                 {0, 5}});
  clayPart(p, legs, robe, 110, folds({{{-250, -130}, {0, -60}, 22, 14}}));
  const Path body = smoothShape({{-150, -600},
                                 {-240, -470},
                                 {-250, -300},
                                 {-170, -200},
                                 {60, -190},
                                 {210, -260},
                                 {230, -450},
                                 {140, -600},
                                 {0, -625}});
  clayPart(p, body, robe, 100,
           folds({{{-100, -500}, {-180, -250}, 20, 14}, {{110, -500}, {150, -260}, 20, 14}}));
  clayPart(p, tube({{-230, -330}, {0, -310}, {220, -340}}, {46, 46, 46}), sash, 18);
  // The zither lying across the knees, long and dark, its strings pale.
  p.save();
  p.translate(0, -275);
  p.rotate(-2.2f);
  clayPart(p, Path().addRoundRect(-500, -38, 1010, 76, 30), lacquer, 26);
  p.restore();
  for (int i = 0; i < 7; ++i) {
    const float y = -300 + i * 9.0f;
    p.stroke(Path().moveTo({-440, y + 26}).lineTo({450, y - 10}), 3.5f,
             withAlpha(hex(0xf0e4c4), 0.85f));
  }
  clayPart(p, Path().addRoundRect(430, -340, 40, 90, 14), silk, 12);
  // Arms reaching to the strings, hands on them.
  clayPart(p, tube(smoothLine({{-140, -560}, {-250, -430}, {-200, -330}}), {92, 80, 70}), robe, 38);
  clayPart(p, tube(smoothLine({{140, -560}, {220, -430}, {150, -340}}), {92, 80, 70}), robe, 38);
  clayHand(p, {-190, -310}, 40, 80, seed + 4);
  clayHand(p, {140, -318}, 40, 100, seed + 4);
  clayHead(p, {0, -700}, 100, {.facing = -0.2f, .topknot = true}, seed + 5);
}

// A traveller walking under an open umbrella of oiled paper.
void umbrellaWalker(Painter& p, uint32_t seed) {
  const Glaze robe = glossGlaze(0x2e3a6a, 0x10162e, seed);
  const Glaze trousers = glossGlaze(0xd2c8b0, 0x8a8068, seed + 1);
  const Glaze paper = glossGlaze(0xc0442a, 0x6a1a0e, seed + 2);
  const Glaze bamboo = glossGlaze(0xb89a5a, 0x6a5426, seed + 3);
  const Glaze pack = glossGlaze(0x7a5a34, 0x3a2812, seed + 4);
  // Legs striding, the back one first.
  clayPart(p, tube(smoothLine({{-30, -330}, {-90, -180}, {-150, -40}}), {84, 76, 70}), trousers,
           34);
  clayPart(p, smoothShape({{-210, -55}, {-130, -62}, {-100, -15}, {-120, 0}, {-220, 0}}),
           bisque(seed + 5), 20);
  clayPart(p, tube(smoothLine({{40, -330}, {80, -180}, {110, -40}}), {84, 76, 70}), trousers, 34);
  clayPart(p, smoothShape({{60, -55}, {140, -62}, {185, -15}, {175, 0}, {70, 0}}), bisque(seed + 5),
           20);
  // A bundle on his back, then the robe, hitched up for the road.
  clayPart(p, smoothShape({{-230, -640}, {-120, -660}, {-80, -520}, {-150, -420}, {-250, -450}}),
           pack, 60);
  const Path body = smoothShape({{-100, -650},
                                 {-170, -520},
                                 {-200, -340},
                                 {-150, -280},
                                 {0, -270},
                                 {160, -290},
                                 {200, -360},
                                 {170, -530},
                                 {100, -650},
                                 {0, -672}});
  clayPart(p, body, robe, 80,
           folds({{{-80, -560}, {-130, -320}, 18, 12}, {{80, -560}, {130, -330}, 18, 12}}));
  // Arm up to the umbrella's handle.
  clayPart(p, tube(smoothLine({{100, -620}, {170, -560}, {150, -660}}), {80, 72, 64}), robe, 32);
  clayHand(p, {140, -680}, 36, -60, seed + 6);
  clayHead(p, {10, -740}, 82, {.facing = 0.4f}, seed + 7);
  // The umbrella: a shaft and the paper canopy stretched over its ribs.
  clayPart(p, tube({{150, -660}, {60, -1010}}, {16, 14}), bamboo, 6);
  const Path canopy = smoothShape({{-330, -880},
                                   {-200, -1000},
                                   {40, -1060},
                                   {260, -1020},
                                   {420, -920},
                                   {300, -905},
                                   {40, -915},
                                   {-200, -895}});
  clayPart(p, canopy, paper, 70, [](Vec2 q) {
    const float a = std::atan2(q.y + 1200.0f, q.x - 40.0f);
    return -8.0f * std::pow(std::fabs(std::sin(a * 26.0f)), 8.0f);
  });
  clayPart(p, Path().addEllipse({40, -1062}, 22, 14), bamboo, 10);
}

}  // namespace

void drawFigure(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::fisherman:
      fisherman(p, d.seed);
      break;
    case AccentKind::sage:
      sage(p, d.seed);
      break;
    case AccentKind::scholar:
      scholar(p, d.seed);
      break;
    case AccentKind::meditatingMonk:
      meditatingMonk(p, d.seed);
      break;
    case AccentKind::woodcutter:
      woodcutter(p, d.seed);
      break;
    case AccentKind::laughingMonk:
      laughingMonk(p, d.seed);
      break;
    case AccentKind::sweepingMonk:
      sweepingMonk(p, d.seed);
      break;
    case AccentKind::zitherPlayer:
      zitherPlayer(p, d.seed);
      break;
    case AccentKind::umbrellaWalker:
      umbrellaWalker(p, d.seed);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
