// Animals for the scene: sika deer (a doe and a stag), red-crowned cranes standing and in
// flight, a turtle and a rabbit. Side views, so each reads by its silhouette.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/paint/noise.h"
#include "tools/art/paint/shading.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// A slender leg from hip to hoof with a knee bend.
void leg(Painter& p, Vec2 hip, Vec2 knee, Vec2 hoof, float width, Color c) {
  p.strokeTapered({hip, knee, hoof}, {width, width * 0.45f, width * 0.32f}, c);
  p.fill(Path().addEllipse(hoof + Vec2{0, -6}, width * 0.24f, width * 0.2f), hex(0x2a1e18));
}

void deer(Painter& p, bool antlers, int variant) {
  const Color coat = variant == 0 ? hex(0xa8683a) : hex(0x8a5a3a);
  const Color far = shade(coat, 0.75f);
  // Far legs first, darker.
  leg(p, {-150, -420}, {-170, -230}, {-150, -10}, 56, far);
  leg(p, {190, -430}, {230, -240}, {200, -10}, 60, far);
  // Body, neck and head as one silhouette.
  const Path body = Path()
                        .moveTo({-250, -520})
                        .cubicTo({-260, -640}, {-120, -650}, {60, -630})
                        .cubicTo({200, -640}, {300, -600}, {300, -500})
                        .cubicTo({300, -420}, {240, -380}, {150, -390})
                        .lineTo({-120, -390})
                        .cubicTo({-220, -390}, {-250, -440}, {-250, -520})
                        .close();
  const Path neck = Path()
                        .moveTo({-250, -560})
                        .cubicTo({-300, -680}, {-330, -760}, {-330, -820})
                        .lineTo({-230, -840})
                        .cubicTo({-200, -740}, {-150, -660}, {-120, -600})
                        .close();
  const Path headShape = Path()
                             .moveTo({-340, -860})
                             .cubicTo({-330, -910}, {-240, -910}, {-220, -860})
                             .cubicTo({-230, -820}, {-330, -760}, {-430, -760})
                             .cubicTo({-460, -770}, {-450, -800}, {-340, -860})
                             .close();
  for (const Path* part : {&neck, &body, &headShape}) fillLit(p, *part, coat, {0.2f, 0.35f, 0.25f});
  // Pale belly and throat, white spots along the back.
  p.save();
  p.clip(body);
  p.fill(Path().addEllipse({0, -380}, 260, 50), Color{0.95f, 0.88f, 0.75f, 0.7f});
  Rng rng(91);
  for (int i = 0; i < 26; ++i) {
    const float x = rng.range(-200, 250);
    const float y = -600 + rng.range(0, 120) + std::fabs(x) * 0.05f;
    p.fill(Path().addEllipse({x, y}, 14, 10), Color{1, 0.97f, 0.9f, 0.85f});
  }
  p.restore();
  // Ears, eye, nose and the white tail.
  for (float dx : {0.0f, 40.0f}) {
    const Path ear = Path()
                         .moveTo({-260 + dx, -880})
                         .quadTo({-200 + dx, -960}, {-150 + dx, -950})
                         .quadTo({-180 + dx, -890}, {-235 + dx, -860})
                         .close();
    fillLit(p, ear, shade(coat, dx > 0 ? 0.85f : 1.0f));
  }
  p.fill(Path().addCircle({-320, -845}, 14), hex(0x1a120e));
  p.fill(Path().addCircle({-445, -775}, 12), hex(0x1a120e));
  fillLit(p, Path().addEllipse({305, -560}, 30, 45), hex(0xf4eee4));
  if (antlers) {
    const Color horn = hex(0xd8c8a8);
    const float w = 16;
    p.stroke(Path().moveTo({-250, -890}).quadTo({-250, -1000}, {-190, -1110}), w, horn);
    p.stroke(Path().moveTo({-245, -980}).lineTo({-320, -1040}), w * 0.8f, horn);
    p.stroke(Path().moveTo({-205, -1080}).lineTo({-130, -1120}), w * 0.7f, horn);
    p.stroke(Path().moveTo({-215, -890}).quadTo({-180, -990}, {-90, -1070}), w, shade(horn, 0.85f));
    p.stroke(Path().moveTo({-150, -1020}).lineTo({-60, -1010}), w * 0.7f, shade(horn, 0.85f));
  }
  // Near legs.
  leg(p, {-180, -430}, {-220, -230}, {-200, -10}, 66, coat);
  leg(p, {150, -440}, {120, -240}, {150, -10}, 70, coat);
}

void crane(Painter& p) {
  const Color white = hex(0xf6f4ee), black = hex(0x1e1e22), red = hex(0xd8202a);
  const Color legC = hex(0x3a3a3a);
  // Legs: one straight, one lifted at the knee.
  p.stroke(Path().moveTo({20, -430}).lineTo({30, 0}), 16, legC);
  p.stroke(Path().moveTo({60, -430}).lineTo({140, -300}).lineTo({90, -200}), 14, legC);
  p.stroke(Path().moveTo({30, 0}).lineTo({-40, 0}), 10, legC);
  p.stroke(Path().moveTo({30, 0}).lineTo({90, 4}), 10, legC);
  // Black tail plumes drooping behind.
  const Path tail = Path()
                        .moveTo({150, -600})
                        .cubicTo({300, -580}, {360, -480}, {330, -380})
                        .cubicTo({280, -430}, {220, -440}, {140, -470})
                        .close();
  fillLit(p, tail, black, {0.4f, 0.2f, 0.1f});
  // Body.
  const Path body = Path()
                        .moveTo({-160, -640})
                        .cubicTo({-120, -720}, {120, -700}, {220, -600})
                        .cubicTo({260, -540}, {180, -430}, {40, -420})
                        .cubicTo({-80, -420}, {-180, -520}, {-160, -640})
                        .close();
  fillLit(p, body, white, {0.0f, 0.25f, 0.25f});
  // Neck rising in an S, black on its front, white behind.
  const Path neck = Path()
                        .moveTo({-170, -630})
                        .cubicTo({-230, -760}, {-140, -860}, {-170, -960})
                        .lineTo({-110, -980})
                        .cubicTo({-80, -860}, {-160, -760}, {-100, -650})
                        .close();
  fillLit(p, neck, black, {0.35f, 0.2f, 0.1f});
  const Path headShape = Path().addEllipse({-140, -990}, 48, 36);
  fillLit(p, headShape, black, {0.3f, 0.2f, 0.1f});
  p.fill(Path().addEllipse({-130, -1018}, 28, 16), red);
  p.fill(Path().addEllipse({-100, -975}, 30, 18), white);
  p.fill(Path().moveTo({-180, -1000}).lineTo({-330, -960}).lineTo({-180, -975}).close(),
         hex(0x9a9a70));
  p.fill(Path().addCircle({-155, -995}, 6), hex(0xf0e0a0));
}

void flyingCrane(Painter& p) {
  const Color white = hex(0xf6f4ee), black = hex(0x1e1e22), red = hex(0xd8202a);
  // Far wing raised behind.
  const Path farWing = Path()
                           .moveTo({-40, -420})
                           .cubicTo({-60, -620}, {60, -860}, {260, -980})
                           .cubicTo({240, -800}, {200, -600}, {120, -420})
                           .close();
  fillLit(p, farWing, shade(white, 0.85f), {0.05f, 0.2f, 0.2f});
  p.save();
  p.clip(farWing);
  p.fill(Path().addEllipse({230, -940}, 120, 140), black);
  p.restore();
  // Body and the long legs trailing behind.
  p.stroke(Path().moveTo({200, -380}).lineTo({520, -300}), 12, hex(0x3a3a3a));
  p.stroke(Path().moveTo({200, -400}).lineTo({520, -330}), 12, hex(0x3a3a3a));
  const Path body = Path().addEllipse({60, -400}, 200, 80);
  fillLit(p, body, white, {0.0f, 0.25f, 0.25f});
  p.fill(Path().moveTo({230, -420}).lineTo({330, -430}).lineTo({250, -370}).close(), black);
  // Neck stretched forward, head and bill.
  p.strokeTapered({{-120, -420}, {-300, -470}, {-480, -520}}, {70, 46, 40}, black);
  fillLit(p, Path().addEllipse({-510, -530}, 46, 32), black);
  p.fill(Path().addEllipse({-505, -556}, 24, 12), red);
  p.fill(Path().moveTo({-540, -540}).lineTo({-700, -520}).lineTo({-540, -515}).close(),
         hex(0x9a9a70));
  // Near wing sweeping down.
  const Path wing = Path()
                        .moveTo({-80, -440})
                        .cubicTo({-200, -300}, {-300, -120}, {-220, 0})
                        .cubicTo({-80, -120}, {80, -260}, {140, -420})
                        .close();
  fillLit(p, wing, white, {0.0f, 0.25f, 0.25f});
  p.save();
  p.clip(wing);
  p.fill(Path().addEllipse({-220, -40}, 140, 150), black);
  for (int i = 0; i < 6; ++i)
    p.stroke(Path().moveTo({-60 - i * 20.0f, -400}).lineTo({-260 + i * 40.0f, -20}), 5,
             Color{0.4f, 0.4f, 0.45f, 0.25f});
  p.restore();
}

void turtle(Painter& p, int variant) {
  const Color shell = variant == 0 ? hex(0x5a6a2a) : hex(0x7a5a32);
  const Color skin = variant == 0 ? hex(0x7a8a4a) : hex(0x8a7a5a);
  // Legs and head out from under the shell.
  for (float x : {-190.0f, 330.0f})
    fillLit(p, Path().addRoundRect(x - 50, -190, 100, 175, 40), shade(skin, 0.8f));
  const Path headShape = Path()
                             .moveTo({-300, -200})
                             .cubicTo({-420, -270}, {-560, -260}, {-560, -180})
                             .cubicTo({-560, -120}, {-440, -110}, {-300, -120})
                             .close();
  fillLit(p, headShape, skin, {0.25f, 0.3f, 0.2f});
  p.fill(Path().addCircle({-500, -190}, 14), hex(0x1a1a10));
  p.fill(Path().moveTo({400, -100}).lineTo({470, -60}).lineTo({390, -70}).close(), skin);
  for (float x : {-260.0f, 250.0f}) {
    fillLit(p, Path().addRoundRect(x - 60, -200, 120, 190, 45), skin);
    fillLit(p, Path().addEllipse({x - 20, -18}, 80, 24), shade(skin, 0.9f));
  }
  // Domed shell with its plates.
  const Path dome = Path()
                        .moveTo({-400, -110})
                        .cubicTo({-380, -420}, {380, -420}, {420, -110})
                        .quadTo({0, -70}, {-400, -110})
                        .close();
  fillLit(p, dome, shell, {0.3f, 0.4f, 0.3f});
  p.save();
  p.clip(dome);
  const Color seam = withAlpha(shade(shell, 0.4f), 0.8f);
  for (int i = -2; i <= 2; ++i) {
    const float x = i * 150.0f;
    const Polygon plate{{x - 60, -260 + std::fabs(x) * 0.15f},
                        {x + 60, -260 + std::fabs(x) * 0.15f},
                        {x + 80, -180},
                        {x + 50, -110},
                        {x - 50, -110},
                        {x - 80, -180}};
    p.stroke(Path().addPolygon(plate), 10, seam);
    p.fill(Path().addPolygon(plate), Color{1, 1, 0.8f, 0.08f});
  }
  p.stroke(Path().moveTo({-420, -115}).quadTo({0, -75}, {420, -115}), 24, shade(shell, 1.4f));
  p.restore();
}

void rabbit(Painter& p, int variant) {
  const Color fur = variant == 0 ? hex(0xf2eee6) : hex(0xb89a7a);
  const Path body = Path()
                        .moveTo({-200, -20})
                        .cubicTo({-280, -200}, {-160, -420}, {60, -420})
                        .cubicTo({260, -420}, {330, -220}, {300, -60})
                        .quadTo({280, 0}, {200, 0})
                        .lineTo({-150, 0})
                        .quadTo({-200, 0}, {-200, -20})
                        .close();
  fillLit(p, body, fur, {0.05f, 0.3f, 0.3f});
  fillLit(p, Path().addEllipse({-220, -40}, 90, 40), shade(fur, 0.95f));
  fillLit(p, Path().addCircle({320, -150}, 50), hex(0xfaf8f4));
  const Path headShape = Path().addEllipse({-160, -430}, 150, 125);
  // Ears standing up, the far one behind.
  const Path farEar = Path()
                          .moveTo({-140, -520})
                          .cubicTo({-110, -700}, {-20, -860}, {30, -850})
                          .cubicTo({50, -780}, {-30, -640}, {-80, -500})
                          .close();
  fillLit(p, farEar, shade(fur, 0.85f));
  fillLit(p, headShape, fur, {0.05f, 0.3f, 0.3f});
  const Path ear = Path()
                       .moveTo({-200, -520})
                       .cubicTo({-220, -700}, {-180, -880}, {-130, -890})
                       .cubicTo({-90, -820}, {-100, -660}, {-130, -510})
                       .close();
  fillLit(p, ear, fur);
  p.fill(Path()
             .moveTo({-185, -560})
             .cubicTo({-195, -700}, {-170, -830}, {-140, -850})
             .cubicTo({-120, -780}, {-125, -660}, {-145, -560})
             .close(),
         Color{0.95f, 0.6f, 0.65f, 0.7f});
  p.fill(Path().addCircle({-220, -450}, 18), hex(0x8a1a20));
  p.fill(Path().addCircle({-226, -456}, 6), Color{1, 1, 1, 0.8f});
  p.fill(Path().addEllipse({-305, -400}, 14, 10), hex(0xd88a90));
}

}  // namespace

void drawAnimal(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::deer:
      deer(p, false, d.variant);
      break;
    case AccentKind::stag:
      deer(p, true, d.variant);
      break;
    case AccentKind::crane:
      crane(p);
      break;
    case AccentKind::flyingCrane:
      flyingCrane(p);
      break;
    case AccentKind::turtle:
      turtle(p, d.variant);
      break;
    case AccentKind::rabbit:
      rabbit(p, d.variant);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
