// Glazed clay animals: a sika stag, cranes standing and dancing, a turtle, a resting doe,
// a rabbit, a water buffalo lying down, a frog, a mandarin duck and a sleeping cat.
#include <algorithm>
#include <cmath>

#include "tools/art/accents/accent_parts.h"
#include "tools/art/accents/sculpt.h"
#include "tools/art/paint/noise.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

// A glossy dark eye with the light caught in it.
void eye(Painter& p, Vec2 c, float r) {
  // The highlight sits 0.35 r left of and above the centre (y grows downward) with a radius of
  // 0.32 r. Its farthest point is about 0.82 r from the centre, so it stays inside the dark disc
  // at every size.
  p.fill(Path().addCircle(c, r), hex(0x140c08));
  p.fill(Path().addCircle(c + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.32f), Color{1, 1, 1, 0.85f});
}

// Pale spots glazed on a coat, kept within `area`.
void spots(Painter& p, const Path& area, Vec2 from, Vec2 to, int count, float r, Color c,
           uint32_t seed) {
  // A generator of its own, started from the seed, keeps the spots independent of whatever was
  // drawn before them.
  Rng rng(seed);
  p.save();
  // The clip cuts spots that cross the outline. The save and restore around it matter: without
  // them everything painted later would be cut to this area too.
  p.clip(area);
  for (int i = 0; i < count; ++i) {
    // from and to are opposite corners of a rectangle. With both draws at 0.5, the corners {-180,
    // -630} and {250, -540} give a spot at {35, -585}. For r = 15 the half-width then falls
    // between 10.5 and 18 and the half-height between 8.25 and 12.
    const Vec2 at = from + Vec2{(to.x - from.x) * rng.uniform(), (to.y - from.y) * rng.uniform()};
    p.fill(Path().addEllipse(at, r * rng.range(0.7f, 1.2f), r * rng.range(0.55f, 0.8f)), c);
  }
  p.restore();
}

// A slender leg: hip, knee, hock and a dark hoof.
void hoofedLeg(Painter& p, const Polygon& joints, float width, const Glaze& coat, uint32_t seed) {
  // The leg tapers from the full width at the hip to 0.36 of it at the hoof: a width of 84 gives
  // 84, 42, 33.6 and 30.24. The callers pass four joints to go with the four widths.
  clayPart(p, tube(joints, {width, width * 0.5f, width * 0.4f, width * 0.36f}), coat, width * 0.4f);
  // The last joint is the point on the ground, and the hoof is built upward from it, so a leg
  // whose joints end at y = 0 stands on the base line. joints must not be empty, since back()
  // needs an element.
  const Vec2 foot = joints.back();
  clayPart(p,
           smoothShape({foot + Vec2{-width * 0.3f, -width * 0.3f},
                        foot + Vec2{width * 0.3f, -width * 0.3f}, foot + Vec2{width * 0.42f, 0},
                        foot + Vec2{-width * 0.4f, 0}}),
           glossGlaze(0x2a1e18, 0x0a0604, seed), width * 0.2f);
}

// A sika stag standing, head raised under branching antlers.
void stag(Painter& p, uint32_t seed) {
  // Parts are painted from back to front, each over those before it: far legs, antlers, body,
  // neck, head, near legs. The far legs use a darker glaze than the coat, which sets them apart
  // from the near pair. Changing the order changes what hides what.
  const Glaze coat = glossGlaze(0xa8643a, 0x5a2e14, seed);
  const Glaze far = glossGlaze(0x8a4e2a, 0x42200c, seed);
  const Glaze horn = glossGlaze(0xe2d2b0, 0x9a8660, seed + 1);
  const Glaze pale = glossGlaze(0xf4ece0, 0xb8ac98, seed + 2);
  hoofedLeg(p, {{190, -470}, {250, -300}, {225, -130}, {232, 0}}, 84, far, seed + 3);
  hoofedLeg(p, {{-170, -450}, {-185, -270}, {-165, -120}, {-170, 0}}, 76, far, seed + 3);
  // Antlers behind the head.
  for (float s : {0.0f, 1.0f}) {
    // The pass with s = 0 paints the far antler from x = -285 in a duller glaze, and the pass with
    // s = 1 the near one from x = -245 in the brighter horn glaze, over the first where they
    // cross.
    const Vec2 base{-285 + s * 40, -930};
    // When the choice makes a temporary, this const reference keeps it alive to the end of the
    // pass, so all three tubes below can use it.
    const Glaze& g = s > 0 ? horn : glossGlaze(0xc8b894, 0x7a6a48, seed + 4);
    clayPart(p,
             tube(smoothLine({base, base + Vec2{30, -110}, base + Vec2{100, -200},
                              base + Vec2{150, -250}}),
                  {40, 34, 26, 16}),
             g, 14, {}, 0.2f);
    // Both side branches start within a few units of a point of the main beam ({28, -100} beside
    // {30, -110}, {95, -195} beside {100, -200}), so their roots merge with it and leave no gap.
    clayPart(p, tube({base + Vec2{28, -100}, base + Vec2{-50, -170}}, {28, 14}), g, 10, {}, 0.2f);
    clayPart(p, tube({base + Vec2{95, -195}, base + Vec2{88, -300}}, {24, 12}), g, 9, {}, 0.2f);
  }
  const Path body = smoothShape({{-250, -540},
                                 {-180, -640},
                                 {20, -660},
                                 {220, -640},
                                 {320, -560},
                                 {300, -440},
                                 {180, -400},
                                 {-120, -400},
                                 {-240, -440}});
  const Path neck = smoothShape(
      {{-270, -560}, {-330, -700}, {-340, -860}, {-230, -880}, {-190, -720}, {-100, -610}});
  const Path head = smoothShape({{-330, -920},
                                 {-250, -940},
                                 {-210, -880},
                                 {-300, -810},
                                 {-420, -770},
                                 {-460, -800},
                                 {-420, -850}});
  clayPart(p, body, coat, 120);
  // The spots fill only a band along the back, y from -630 to -540. They are painted before the
  // neck so that the neck covers those that reach under it.
  spots(p, body, {-180, -630}, {250, -540}, 24, 15, hex(0xf6efe2), seed + 5);
  clayPart(p, neck, coat, 70);
  clayPart(p, head, coat, 60);
  for (float dx : {0.0f, 50.0f})
    clayPart(
        p,
        smoothShape({{-270 + dx, -900}, {-200 + dx, -980}, {-160 + dx, -960}, {-220 + dx, -880}}),
        dx > 0 ? far : coat, 20, {}, 0.2f);
  eye(p, {-335, -865}, 13);
  p.fill(Path().addCircle({-455, -795}, 12), hex(0x140c08));
  clayPart(p, Path().addEllipse({315, -560}, 34, 50), pale, 26, {}, 0.2f);
  // The near legs come last so that their tops lie over the body. The seed passed here reaches
  // only the hoof, as the coat glaze already carries its own.
  hoofedLeg(p, {{-200, -450}, {-230, -270}, {-205, -120}, {-215, 0}}, 86, coat, seed + 3);
  hoofedLeg(p, {{150, -470}, {125, -290}, {160, -130}, {152, 0}}, 92, coat, seed + 3);
}

// A red-crowned crane standing on one leg, its neck in an S.
void crane(Painter& p, uint32_t seed) {
  // The legs and the drooping plumes are painted before the body, which then hides their upper
  // ends; neck, head and bill follow on top. One leg reaches down to y = -10, where the foot
  // begins, while the other bends at the knee and ends in the air at y = -220.
  const Glaze white = glossGlaze(0xf6f4ee, 0xbcb8ae, seed);
  const Glaze black = glossGlaze(0x26262a, 0x08080a, seed + 1);
  const Glaze leg = glossGlaze(0x4a4a4c, 0x1a1a1c, seed + 2);
  const Glaze bill = glossGlaze(0xb8b07a, 0x6a6236, seed + 3);
  clayPart(p, tube({{30, -430}, {36, -10}}, {22, 18}), leg, 8);
  clayPart(p, tube(smoothLine({{70, -440}, {150, -300}, {90, -220}}), {20, 18, 16}), leg, 8);
  clayPart(p, smoothShape({{-60, -12}, {40, -22}, {120, -6}, {110, 4}, {-60, 4}}), leg, 8);
  // Black plumes drooping over the tail.
  clayPart(
      p,
      smoothShape({{150, -620}, {300, -590}, {370, -470}, {330, -360}, {260, -420}, {140, -470}}),
      black, 50, folds({{{200, -580}, {320, -400}, 14, 10}, {{170, -540}, {260, -420}, 14, 10}}));
  const Path body = smoothShape(
      {{-170, -640}, {-60, -710}, {130, -690}, {240, -600}, {200, -470}, {40, -420}, {-110, -460}});
  clayPart(p, body, white, 120,
           folds({{{-40, -640}, {160, -520}, 18, 10}, {{-60, -560}, {100, -470}, 18, 10}}));
  // Neck rising in an S: black on the throat.
  const Path neck =
      tube(smoothLine({{-130, -630}, {-200, -760}, {-150, -880}, {-170, -980}}), {96, 74, 60, 56});
  // The neck starts inside the body's outline and ends under the head ellipse painted next, so
  // neither joint shows a gap.
  clayPart(p, neck, black, 30);
  clayPart(p, Path().addEllipse({-150, -1000}, 56, 42), black, 32);
  // The red cap spans y from -1046 to -1014 while the head's top is at -1042, so it rises 4 units
  // above the head's outline.
  clayPart(p, Path().addEllipse({-140, -1030}, 32, 16), glossGlaze(0xd8202a, 0x7a0a10, seed + 4),
           12, {}, 0.1f);
  clayPart(p, Path().addEllipse({-110, -985}, 28, 18), white, 14, {}, 0.1f);
  clayPart(p, smoothShape({{-190, -1012}, {-350, -975}, {-190, -982}}), bill, 8);
  eye(p, {-168, -1005}, 8);
}

// A turtle with a high domed shell of glazed plates.
void turtle(Painter& p, uint32_t seed) {
  const Glaze shell = glossGlaze(0x5e6a2e, 0x26300e, seed);
  const Glaze skin = glossGlaze(0x8a9456, 0x40481e, seed + 1);
  const Glaze rim = glossGlaze(0xc0a460, 0x6a5424, seed + 2);
  // These are the far legs, painted before the shell so that it covers their tops. The near pair
  // at the end of the function is wider and goes over the shell. Here x = -200 gives a leg from
  // -250 to -150 at the top and from -260 to -130 at the foot.
  for (float x : {-200.0f, 320.0f})
    clayPart(p, smoothShape({{x - 50, -160}, {x + 50, -160}, {x + 70, -10}, {x - 60, 0}}), skin,
             30);
  clayPart(
      p,
      smoothShape(
          {{-320, -190}, {-450, -290}, {-560, -260}, {-580, -180}, {-480, -130}, {-320, -120}}),
      skin, 50, folds({{{-400, -240}, {-380, -130}, 10, 8}}));
  eye(p, {-520, -230}, 13);
  p.stroke(Path().moveTo({-580, -185}).quadTo({-540, -175}, {-500, -185}), 5, hex(0x20200e));
  clayPart(p, smoothShape({{400, -110}, {490, -70}, {400, -60}}), skin, 12);
  // The dome, its plates in relief, over a pale rim.
  const Path dome = smoothShape({{-420, -110},
                                 {-330, -300},
                                 {-150, -400},
                                 {60, -410},
                                 {260, -360},
                                 {400, -230},
                                 {440, -110},
                                 {0, -80}});
  // The rim goes down first: the dome covers its upper part and leaves the lower edge showing
  // below the shell.
  clayPart(p, Path().addEllipse({10, -110}, 440, 44), rim, 30);
  clayPart(p, dome, shell, 150, [](Vec2 q) {
    // The gap between the nearest and second nearest cell points shrinks to zero on the border
    // between two cells, which makes the grooves: the relief is -14 at a gap of 0, -7 at 0.06 and
    // 0 from 0.12 on. Dividing x by 150 and y by 120 makes the plates wider than tall. The
    // design's seed plays no part, so every turtle has the same plates.
    const CellDistance cd = cellNoise({q.x / 150.0f, q.y / 120.0f}, 3);
    return -14.0f * std::clamp(1.0f - (cd.second - cd.nearest) / 0.12f, 0.0f, 1.0f);
  });
  for (float x : {-230.0f, 250.0f})
    clayPart(p, smoothShape({{x - 70, -140}, {x + 70, -140}, {x + 90, -10}, {x - 90, 0}}), skin,
             36);
}

// A doe lying with her legs folded under her, looking back over her shoulder.
void restingDoe(Painter& p, uint32_t seed) {
  // Body and spots are painted first, then the folded forelegs, neck and head over them, so spots
  // that fall under the neck are hidden.
  const Glaze coat = glossGlaze(0xb87a48, 0x6a3a1a, seed);
  const Glaze pale = glossGlaze(0xf4ece0, 0xb8ac98, seed + 1);
  const Path body = smoothShape({{-420, -60},
                                 {-380, -240},
                                 {-200, -330},
                                 {60, -340},
                                 {280, -300},
                                 {420, -180},
                                 {440, -40},
                                 {300, 0},
                                 {-350, 0}});
  clayPart(p, body, coat, 160, folds({{{-200, -120}, {100, -60}, 24, 14}}));
  spots(p, body, {-300, -320}, {350, -220}, 26, 16, hex(0xf8f0e4), seed + 2);
  // Folded forelegs, a hoof showing in front.
  clayPart(p, smoothShape({{200, -80}, {360, -90}, {470, -50}, {460, 0}, {220, 0}}), coat, 40);
  clayPart(p, smoothShape({{430, -40}, {490, -36}, {500, 0}, {430, 0}}),
           glossGlaze(0x2a1e18, 0x0a0604, seed), 10);
  // Neck up and the head turned back.
  const Path neck =
      smoothShape({{180, -260}, {240, -430}, {220, -560}, {320, -580}, {340, -420}, {330, -240}});
  clayPart(p, neck, coat, 70);
  // The muzzle points left, to x = 100, while the forelegs stretch right to x = 500; that
  // opposition is what turns the head back over the shoulder. Mirroring one part alone would lose
  // the pose.
  const Path head = smoothShape(
      {{210, -560}, {260, -640}, {340, -630}, {320, -560}, {200, -500}, {110, -480}, {100, -510}});
  clayPart(p, head, coat, 55);
  for (float dx : {0.0f, 40.0f})
    clayPart(p,
             smoothShape({{290 + dx, -620}, {380 + dx, -690}, {400 + dx, -660}, {320 + dx, -590}}),
             coat, 20, {}, 0.2f);
  eye(p, {250, -575}, 12);
  p.fill(Path().addCircle({108, -500}, 11), hex(0x140c08));
  clayPart(p, Path().addEllipse({-425, -170}, 30, 44), pale, 24, {}, 0.2f);
}

// A crane dancing: wings raised wide, head thrown up to call.
void dancingCrane(Painter& p, uint32_t seed) {
  // The far wing and both legs lie behind the body, while the near wing, neck and head lie in
  // front of it, so the painting order gives the depth of the pose.
  const Glaze white = glossGlaze(0xf6f4ee, 0xbcb8ae, seed);
  const Glaze black = glossGlaze(0x26262a, 0x08080a, seed + 1);
  const Glaze leg = glossGlaze(0x4a4a4c, 0x1a1a1c, seed + 2);
  const Glaze bill = glossGlaze(0xb8b07a, 0x6a6236, seed + 3);
  // The far wing, raised behind, its flight feathers black.
  const Path farWing = smoothShape(
      {{40, -560}, {120, -760}, {300, -880}, {500, -900}, {430, -760}, {330, -640}, {200, -540}});
  clayPart(p, farWing, white, 60,
           folds({{{120, -640}, {420, -840}, 16, 10}, {{160, -580}, {400, -760}, 16, 10}}));
  // The dark ellipse reaches to x = 620, well past the wing's tip near x = 500, and the clip trims
  // it to the outline. The restore has to come before the legs, which would otherwise be cut to
  // the wing's shape.
  p.save();
  p.clip(farWing);
  p.fill(Path().addEllipse({470, -860}, 150, 110), hex(0x242428));
  p.restore();
  clayPart(p, tube({{20, -420}, {-20, -10}}, {22, 18}), leg, 8);
  clayPart(p, tube({{90, -420}, {140, -10}}, {22, 18}), leg, 8);
  // The x values are those at which the two legs end, so a leg that is moved needs its foot moved
  // with it.
  for (float x : {-20.0f, 140.0f})
    clayPart(p, smoothShape({{x - 70, -10}, {x + 60, -14}, {x + 60, 4}, {x - 70, 4}}), leg, 6);
  const Path body = smoothShape(
      {{-150, -560}, {-20, -640}, {170, -610}, {260, -520}, {200, -420}, {30, -390}, {-120, -430}});
  clayPart(p, body, white, 110);
  clayPart(p, smoothShape({{200, -540}, {330, -520}, {360, -420}, {230, -440}}), black, 40);
  // The near wing spread up and out to the left.
  const Path wing = smoothShape({{-60, -600},
                                 {-220, -780},
                                 {-420, -870},
                                 {-560, -860},
                                 {-470, -740},
                                 {-330, -610},
                                 {-160, -500}});
  clayPart(p, wing, white, 70,
           folds({{{-150, -660}, {-470, -830}, 18, 12},
                  {{-150, -590}, {-430, -740}, 18, 12},
                  {{-140, -530}, {-350, -640}, 18, 12}}));
  // The same tip colouring as on the far wing, done after the folds so that the flat dark fill
  // covers them at the tip.
  p.save();
  p.clip(wing);
  p.fill(Path().addEllipse({-530, -840}, 150, 110), hex(0x242428));
  p.restore();
  // Neck and head raised, calling.
  clayPart(
      p,
      tube(smoothLine({{-100, -600}, {-120, -760}, {-60, -900}, {-40, -1000}}), {90, 68, 56, 50}),
      black, 28);
  clayPart(p, Path().addEllipse({-30, -1020}, 48, 38), black, 30);
  clayPart(p, Path().addEllipse({-28, -1048}, 26, 14), glossGlaze(0xd8202a, 0x7a0a10, seed + 4), 10,
           {}, 0.1f);
  clayPart(p, smoothShape({{-10, -1040}, {90, -1170}, {10, -1020}}), bill, 8);
  eye(p, {-20, -1025}, 8);
}

// A rabbit sitting up, ears laid back.
void rabbit(Painter& p, uint32_t seed) {
  // The far ear is painted before the head and the near ear after it, so the head hides the root
  // of the first and the second lies on top.
  const Glaze fur = glossGlaze(0xf4f0e6, 0xbcb4a2, seed);
  const Glaze pink = glossGlaze(0xe8a0a0, 0x9a5454, seed + 1);
  const Path haunch = smoothShape({{-260, -40},
                                   {-300, -240},
                                   {-180, -420},
                                   {40, -440},
                                   {200, -340},
                                   {240, -160},
                                   {200, 0},
                                   {-200, 0}});
  clayPart(p, haunch, fur, 170, folds({{{-150, -300}, {40, -90}, 26, 12}}));
  // The tail is a ball centred near the haunch's left edge: with a radius of 62 about x = -260 it
  // reaches out to x = -322, past the outline.
  clayPart(p, Path().addCircle({-260, -140}, 62), fur, 50);
  clayPart(p, smoothShape({{120, -30}, {260, -40}, {320, 0}, {130, 5}}), fur, 24);
  // Ears, the far one first, then the head.
  clayPart(p, smoothShape({{140, -620}, {60, -800}, {-20, -860}, {10, -770}, {90, -600}}), fur, 40);
  const Path head = smoothShape(
      {{60, -640}, {170, -680}, {290, -620}, {320, -520}, {240, -450}, {100, -440}, {40, -540}});
  clayPart(p, head, fur, 90);
  const Path ear = smoothShape({{90, -640}, {-20, -790}, {-120, -860}, {-90, -760}, {20, -620}});
  clayPart(p, ear, fur, 40);
  // The pink lining is clipped to the ear so that it cannot spill over the fur edge, and at an
  // opacity of 0.7 it lets the shading of the fur show through.
  p.save();
  p.clip(ear);
  p.fill(smoothShape({{70, -650}, {-20, -770}, {-90, -830}, {-60, -760}, {20, -650}}),
         withAlpha(hex(0xe8a4a4), 0.7f));
  p.restore();
  eye(p, {230, -580}, 16);
  clayPart(p, Path().addEllipse({312, -530}, 14, 10), pink, 8, {}, 0.1f);
  p.stroke(Path().moveTo({300, -505}).quadTo({290, -480}, {270, -478}), 5,
           withAlpha(hex(0x6a4a44), 0.6f));
}

// A water buffalo lying down, its great horns swept back.
void ox(Painter& p, uint32_t seed) {
  // Both horns carry ridges from a sine of x - y, which repeats about every 52 units of that
  // difference (2 pi / 0.12). The near horn has the higher ridges, 5 against 4, and the thicker
  // tube.
  const Glaze hide = glossGlaze(0x4a4c50, 0x16181a, seed);
  const Glaze horn = glossGlaze(0xc8bca0, 0x6a604a, seed + 1);
  const Glaze muzzle = glossGlaze(0x2a2c2e, 0x0a0a0c, seed + 2);
  // The far horn, behind the head.
  clayPart(
      p, tube(smoothLine({{470, -430}, {420, -560}, {300, -610}, {190, -560}}), {70, 56, 38, 16}),
      horn, 24, [](Vec2 q) { return 4.0f * std::sin((q.x - q.y) * 0.12f); }, 0.3f);
  // Body with the hump of the shoulders, the haunch low at the left.
  const Path body = smoothShape({{-470, -40},
                                 {-470, -230},
                                 {-330, -330},
                                 {-80, -350},
                                 {150, -420},
                                 {330, -400},
                                 {400, -260},
                                 {380, -60},
                                 {280, 0},
                                 {-400, 0}});
  clayPart(p, body, hide, 170,
           folds({{{-300, -280}, {-350, -60}, 26, 14}, {{160, -360}, {200, -60}, 26, 14}}));
  // A foreleg folded under and the tail over the haunch.
  clayPart(p, smoothShape({{150, -100}, {380, -110}, {470, -50}, {460, 0}, {160, 0}}), hide, 45);
  // The widths narrow from 28 to 22 and then widen to 34, which gives the tail a tuft at its end.
  clayPart(p, tube(smoothLine({{-460, -200}, {-500, -120}, {-470, -40}}), {28, 22, 34}), hide, 12);
  // Head low and forward.
  const Path head = smoothShape(
      {{330, -410}, {470, -450}, {560, -380}, {600, -230}, {560, -150}, {450, -160}, {350, -260}});
  // The head covers the root of the far horn painted at the start. The near horn and the ear come
  // after it and so lie on top.
  clayPart(p, head, hide, 90);
  clayPart(p, Path().addEllipse({570, -190}, 50, 42), muzzle, 30, {}, 0.2f);
  p.fill(Path().addEllipse({585, -195}, 10, 7), hex(0x080808));
  // The near horn: a broad crescent sweeping back over the neck.
  clayPart(
      p, tube(smoothLine({{440, -430}, {370, -530}, {230, -560}, {110, -500}}), {80, 64, 44, 18}),
      horn, 28, [](Vec2 q) { return 5.0f * std::sin((q.x - q.y) * 0.12f); }, 0.4f);
  clayPart(p, smoothShape({{470, -430}, {540, -470}, {560, -420}, {500, -400}}), hide, 20, {},
           0.2f);
  eye(p, {505, -330}, 13);
}

// A frog squatting, its throat pale and eyes bulging.
void frog(Painter& p, uint32_t seed) {
  // Paired parts are drawn by loops over s = -1 and s = 1 that multiply x by s, so a change to one
  // side is mirrored on the other.
  const Glaze skin = glossGlaze(0x4e8a3a, 0x1e4418, seed);
  const Glaze belly = glossGlaze(0xd8d08a, 0x8a8440, seed + 1);
  const Glaze gold = glossGlaze(0xd8a830, 0x7a5a10, seed + 2);
  // Back legs folded at the sides.
  for (float s : {-1.0f, 1.0f})
    clayPart(
        p,
        smoothShape({{s * 140, -60}, {s * 330, -200}, {s * 420, -130}, {s * 420, 0}, {s * 150, 0}}),
        skin, 80);
  const Path body = smoothShape({{-300, -40},
                                 {-320, -220},
                                 {-220, -400},
                                 {0, -450},
                                 {220, -400},
                                 {320, -220},
                                 {300, -40},
                                 {0, -20}});
  clayPart(p, body, skin, 170, [](Vec2 q) {
    // Low bumps, one around each cell point: the relief is 8 at the point itself, 4 at a distance
    // of 0.25 and 0 from 0.5 on. Scaling by 1/55 makes one unit of noise 55 drawing units.
    const CellDistance cd = cellNoise(q * (1.0f / 55.0f), 7);
    return 8.0f * std::clamp(1.0f - cd.nearest / 0.5f, 0.0f, 1.0f);
  });
  clayPart(p,
           smoothShape({{-170, -60}, {-150, -200}, {0, -250}, {150, -200}, {170, -60}, {0, -40}}),
           belly, 80);
  // Front feet splayed, eyes on top of the head.
  for (float s : {-1.0f, 1.0f}) {
    clayPart(
        p,
        smoothShape({{s * 140, -20}, {s * 200, -60}, {s * 270, -20}, {s * 260, 0}, {s * 130, 0}}),
        skin, 22);
    // The eye mounds reach up to y = -510 while the body's outline peaks near -450, so they bulge
    // above the head.
    clayPart(p, Path().addCircle({s * 160, -430}, 80), skin, 70);
    clayPart(p, Path().addCircle({s * 162, -440}, 50), gold, 40, {}, 0.15f);
    p.fill(Path().addEllipse({s * 162, -440}, 30, 16), hex(0x100a06));
    // The shift of -14 is not multiplied by s, so the light comes from the upper left in both
    // eyes: the glints are at x = 148 and x = -176. Mirroring it would light the eyes from
    // opposite sides.
    p.fill(Path().addCircle({s * 162 - 14, -455}, 9), Color{1, 1, 1, 0.85f});
  }
  // The curve's control point is at y = -250, but the line itself dips only to -280 in the middle.
  p.stroke(Path().moveTo({-150, -310}).quadTo({0, -250}, {150, -310}), 8,
           withAlpha(hex(0x1a3010), 0.7f));
}

// A mandarin drake: chestnut sails on his back, a crest and a white eye stripe.
void duck(Painter& p, uint32_t seed) {
  // The head is built in layers: neck, crest, head ellipse, eye stripe, bill and eye. The chest
  // patch goes over the hull but under the neck.
  const Glaze body = glossGlaze(0xc89a5a, 0x7a5424, seed);
  const Glaze chest = glossGlaze(0x6a2a4a, 0x2a0a1e, seed + 1);
  const Glaze sail = glossGlaze(0xd86a2a, 0x8a3410, seed + 2);
  const Glaze crest = glossGlaze(0x2a5a4a, 0x0a2a20, seed + 3);
  const Glaze white = glossGlaze(0xf4f0e8, 0xb8b2a4, seed + 4);
  const Glaze bill = glossGlaze(0xd8383a, 0x7a1016, seed + 5);
  const Path hull = smoothShape({{-420, -140},
                                 {-330, -290},
                                 {-100, -330},
                                 {200, -300},
                                 {420, -220},
                                 {460, -120},
                                 {320, -20},
                                 {0, 0},
                                 {-330, -30}});
  clayPart(p, hull, body, 150,
           folds({{{-200, -220}, {260, -180}, 22, 12}, {{-150, -120}, {300, -90}, 22, 12}}));
  clayPart(p, smoothShape({{-360, -260}, {-260, -330}, {-230, -200}, {-300, -120}, {-400, -150}}),
           chest, 70);
  // The orange sail raised over the back, the tail behind it.
  clayPart(p, smoothShape({{60, -300}, {180, -470}, {240, -450}, {230, -300}}), sail, 30,
           folds({{{120, -320}, {200, -440}, 10, 8}, {{170, -310}, {220, -430}, 10, 8}}));
  clayPart(p, smoothShape({{380, -250}, {520, -300}, {480, -200}}),
           glossGlaze(0x3a3a3a, 0x0a0a0a, seed), 20);
  // Neck, then the head with its crest swept back.
  clayPart(p, tube({{-330, -400}, {-300, -250}}, {170, 190}), body, 80);
  // The crest starts at x = -330, the middle of the head, and is painted before it, so the head
  // hides its front and only the swept-back part shows.
  clayPart(p,
           smoothShape(
               {{-330, -480}, {-250, -560}, {-120, -540}, {-40, -480}, {-120, -440}, {-260, -420}}),
           crest, 40);
  const Path head = Path().addEllipse({-330, -440}, 110, 100);
  clayPart(p, head, body, 90);
  p.save();
  // The head spans x from -440 to -220 and the stripe runs on to -180, so the clip ends the stripe
  // at the head's edge.
  p.clip(head);
  clayPart(p, smoothShape({{-360, -480}, {-250, -490}, {-180, -440}, {-260, -455}}), white, 12, {},
           0.1f);
  // The clip must be gone before the bill is drawn: its tip at x = -540 lies far outside the head
  // and would be cut off.
  p.restore();
  clayPart(p, smoothShape({{-420, -430}, {-540, -405}, {-430, -395}}), bill, 14);
  eye(p, {-370, -462}, 12);
}

// A cat asleep, curled round with its tail over its paws.
void cat(Painter& p, uint32_t seed) {
  const Glaze fur = glossGlaze(0xe8dcc8, 0xa89a80, seed);
  const Glaze patch = glossGlaze(0xc07a3a, 0x6a3a14, seed + 1);
  const Glaze dark = glossGlaze(0x3a3230, 0x100c0a, seed + 2);
  const Path body = smoothShape({{-440, -40},
                                 {-420, -220},
                                 {-240, -340},
                                 {40, -360},
                                 {300, -310},
                                 {440, -180},
                                 {450, -40},
                                 {300, 0},
                                 {-350, 0}});
  // Calico: a ginger saddle over the back and a dark patch at the shoulder.
  const auto patches = [](Vec2 q) {
    // The noise shifts the final value by 0.16 times fbm (40 * 0.004), which makes the edges of
    // the patches irregular instead of clean ellipses.
    const float warp = 40.0f * fbm(q * 0.006f, 9, 3);
    // This is 1 at the centre {80, -320}, 0 on an ellipse with half-axes 260 and 130, and negative
    // outside it. At {210, -320} it is 0.5. The shoulder works the same way around {-330, -280}
    // with half-axes 120 and 90.
    const float saddle = 1.0f - (Vec2{(q.x - 80) / 260, (q.y + 320) / 130}).magnitude();
    const float shoulder = 1.0f - (Vec2{(q.x + 330) / 120, (q.y + 280) / 90}).magnitude();
    // Taking the larger value joins the two regions, so a point counts as patch when it is inside
    // either one, and both share one glaze.
    return std::max(saddle, shoulder) + warp * 0.004f;
  };
  clayPart(p, body, fur, patch, patches, 170, folds({{{-150, -320}, {-250, -60}, 26, 12}}));
  // Tail wrapped round the front.
  clayPart(p,
           tube(smoothLine({{420, -120}, {300, -40}, {0, -30}, {-260, -60}, {-330, -130}}),
                {90, 84, 80, 74, 60}),
           patch, 40);
  // Head resting on the paws, ears up, eyes shut.
  const Path head = smoothShape({{-460, -200},
                                 {-440, -320},
                                 {-330, -360},
                                 {-220, -320},
                                 {-190, -200},
                                 {-260, -120},
                                 {-400, -120}});
  // The ears come before the head, which covers their bases. The second is the first moved 110 to
  // the right and takes the dark glaze.
  for (float dx : {0.0f, 110.0f})
    clayPart(p, smoothShape({{-440 + dx, -300}, {-420 + dx, -420}, {-340 + dx, -330}}),
             dx > 0 ? dark : fur, 24, {}, 0.25f);
  clayPart(
      p, head, fur, dark,
      [](Vec2 q) {
        // Positive only within 0.6 of the half-axes, that is 54 units across and 48 up or down
        // from {-420, -330}, which puts the dark patch on the upper left of the head.
        return 0.6f - (Vec2{(q.x + 420) / 90, (q.y + 330) / 80}).magnitude();
      },
      100);
  // Each closed eye is a shallow arc 60 wide around x that sags 7.5 units in the middle, half the
  // 15 by which its control point lies lower.
  for (float x : {-380.0f, -270.0f})
    p.stroke(Path().moveTo({x - 30, -240}).quadTo({x, -225}, {x + 30, -240}), 7,
             withAlpha(hex(0x2a1c14), 0.8f));
  clayPart(p, Path().addEllipse({-325, -200}, 16, 12), glossGlaze(0xd88a8a, 0x8a4a4a, seed + 3), 8,
           {}, 0.1f);
}

}  // namespace

// A kind that is not an animal falls to the default and draws nothing. Because of that default,
// compilers generally do not warn about an unhandled enumerator, so a new animal needs its case
// added here by hand.
void drawAnimal(Painter& p, const AccentDesign& d) {
  switch (d.kind) {
    case AccentKind::stag:
      stag(p, d.seed);
      break;
    case AccentKind::crane:
      crane(p, d.seed);
      break;
    case AccentKind::turtle:
      turtle(p, d.seed);
      break;
    case AccentKind::restingDoe:
      restingDoe(p, d.seed);
      break;
    case AccentKind::dancingCrane:
      dancingCrane(p, d.seed);
      break;
    case AccentKind::rabbit:
      rabbit(p, d.seed);
      break;
    case AccentKind::ox:
      ox(p, d.seed);
      break;
    case AccentKind::frog:
      frog(p, d.seed);
      break;
    case AccentKind::duck:
      duck(p, d.seed);
      break;
    case AccentKind::cat:
      cat(p, d.seed);
      break;
    default:
      break;
  }
}

}  // namespace tarvik::art
