/*
 * Builds the fixed list of pot designs from layered recipes. One group of functions fills a Glaze,
 * another takes that glaze and fills a PotDesign, and several start from a more general recipe and
 * override some of its fields. with() then makes the last changes for a single pot, so the latest
 * assignment wins. Fields that no step sets keep the defaults of Glaze or PotDesign, and changing
 * a default changes those pots too.
 */
#include "tools/art/paint/paint.h"
#include "tools/art/pots/pots.h"

namespace tarvik::art {

namespace {

// Bare, fired clay: matte, grainy, often speckled with iron.
Glaze clay(unsigned base, unsigned pool, uint32_t seed, float speckle = 0.2f) {
  Glaze g;
  g.base = hex(base);
  g.pool = hex(pool);
  g.gloss = 0.05f;
  g.mottle = 0.35f;
  g.speckle = speckle;
  g.grain = 0.07f;
  // The seed reaches beyond the glaze: drawOpening derives the soil's granules from it, so a new
  // seed also changes the earth in the pot.
  g.seed = seed;
  return g;
}

// The base for crackled and dripped as well. It leaves speckle at the default of Glaze, where clay
// sets it, and uses far less grain: 0.015 against 0.07.
Glaze glazed(unsigned base, unsigned pool, uint32_t seed, float gloss = 0.8f) {
  Glaze g;
  g.base = hex(base);
  g.pool = hex(pool);
  g.gloss = gloss;
  g.mottle = 0.45f;
  g.grain = 0.015f;
  g.seed = seed;
  return g;
}

Glaze crackled(unsigned base, unsigned pool, uint32_t seed) {
  // Passes a gloss of 0.6, so crackled pots shine less than the 0.8 a plain glaze gets by default.
  Glaze g = glazed(base, pool, seed, 0.6f);
  g.crackle = 0.6f;
  return g;
}

Glaze dripped(unsigned base, unsigned pool, unsigned drip, uint32_t seed) {
  Glaze g = glazed(base, pool, seed, 0.7f);
  g.drip = hex(drip, 0.9f);
  return g;
}

// Shares are stored, not lengths, so they scale with each pot. In drawBoxPot the top's height on
// screen is width times depth times elevation: 1000 x 0.62 x 0.22 = 136.4.
PotDesign rect(float w, float h, Glaze g, PotFeet feet = PotFeet::block) {
  PotDesign d;
  d.form = PotForm::box;
  d.width = w;
  d.height = h;
  d.depth = 0.62f;
  d.taper = 0.94f;
  d.lip = 0.14f;
  d.elevation = 0.22f;
  d.feet = feet;
  d.footHeight = 0.14f;
  d.glaze = g;
  return d;
}

// A tall pot for cascades; square in plan.
PotDesign tallSquare(float w, float h, Glaze g) {
  // Starts from rect and cuts the shares taken from the height, which would grow clumsy on a tall
  // pot: at 900 high the lip is 63 instead of 126 and the feet 54 instead of 126.
  PotDesign d = rect(w, h, g);
  d.depth = 1.0f;
  d.taper = 0.9f;
  d.lip = 0.07f;
  d.band = true;
  d.elevation = 0.18f;
  d.footHeight = 0.06f;
  return d;
}

// Root of the round recipes: roundPot builds on it, and bowl, drum and tallRound on roundPot. A
// change here reaches them all wherever they do not set the field again.
PotDesign oval(float w, float h, Glaze g, PotFeet feet = PotFeet::cloud) {
  PotDesign d;
  d.form = PotForm::round;
  d.width = w;
  d.height = h;
  d.depth = 0.62f;
  d.taper = 0.82f;
  d.lip = 0.16f;
  d.elevation = 0.32f;
  d.feet = feet;
  d.footHeight = 0.16f;
  d.glaze = g;
  return d;
}

PotDesign roundPot(float w, float h, Glaze g, PotFeet feet = PotFeet::cloud) {
  PotDesign d = oval(w, h, g, feet);
  // As deep as it is wide, so the plan is a circle. Lip 0.16, taper 0.82 and foot height 0.16 are
  // still those of oval.
  d.depth = 1.0f;
  d.elevation = 0.24f;
  return d;
}

PotDesign bowl(float w, float h, Glaze g) {
  PotDesign d = roundPot(w, h, g, PotFeet::ring);
  d.round = 0.7f;
  // The base is little more than half the rim: 385 for a 700 wide bowl.
  d.taper = 0.55f;
  return d;
}

PotDesign drum(float w, float h, Glaze g) {
  PotDesign d = roundPot(w, h, g, PotFeet::block);
  d.belly = 0.08f;
  d.taper = 0.95f;
  // The one recipe that turns studs on; a drum that should be plain has to switch them off through
  // with().
  d.studs = true;
  d.elevation = 0.2f;
  return d;
}

PotDesign tallRound(float w, float h, Glaze g) {
  PotDesign d = roundPot(w, h, g, PotFeet::ring);
  d.taper = 0.86f;
  // As in tallSquare, the share shrinks because the height is large: 0.06 of 760 is 45.6, where
  // the inherited 0.16 would give 121.6.
  d.lip = 0.06f;
  d.band = true;
  d.grooves = 1;
  d.elevation = 0.2f;
  d.footHeight = 0.05f;
  return d;
}

// Depth stays at the default of 1, which keeps the polygon regular in plan. With turn 0 a face
// looks to the front for any number of sides; half a face's angle, such as 45 for a square, brings
// a corner there.
PotDesign faceted(int sides, float turn, float w, float h, Glaze g, PotFeet feet = PotFeet::block) {
  PotDesign d;
  d.form = PotForm::faceted;
  d.sides = sides;
  d.turn = turn;
  d.width = w;
  d.height = h;
  d.taper = 0.86f;
  d.lip = 0.13f;
  d.elevation = 0.3f;
  d.feet = feet;
  d.footHeight = 0.12f;
  d.glaze = g;
  return d;
}

// Takes the design by value, lets the callable edit that copy and returns it, so a pot can be
// adjusted in place inside the list. The callable must accept a PotDesign by reference for its
// edits to last.
template <class F>
PotDesign with(PotDesign d, F change) {
  change(d);
  return d;
}

}  // namespace

// Returns 48 designs, twelve for the own folder and twelve for each pack, in one flat vector. The
// groups exist only as order: the packs begin at indexes 12, 24 and 36, and an insertion shifts
// every later pot. Each entry has a seed of its own.
std::vector<PotDesign> potCatalog() {
  // Every pot is its own form: within a form the proportions, feet, rim and profile differ
  // enough to tell the pots apart by their outlines alone.
  return {
      // Own folder: one of each classic form.
      rect(1000, 260, clay(0x6b3f2c, 0x4a2a1e, 11)),
      oval(1000, 230, dripped(0x2f5f9a, 0x17335e, 0x8fb8c8, 12)),
      bowl(700, 330, crackled(0x9cbfa4, 0x6a8f78, 13)),
      faceted(6, 0, 800, 380, clay(0x5a4a48, 0x3a302e, 14, 0.1f)),
      drum(760, 420, clay(0x7a4630, 0x4e2c20, 15)),
      tallSquare(560, 900, glazed(0x7a2a24, 0x4a1210, 16)),
      rect(1000, 150, crackled(0xe8dcc0, 0xb8a888, 17), PotFeet::cloud),
      with(oval(880, 320, clay(0x9a4a2e, 0x6a2c1a, 18, 0.1f), PotFeet::none),
           [](PotDesign& d) { d.grooves = 2; }),
      with(roundPot(720, 400, glazed(0x3a7a5a, 0x1e4a34, 19), PotFeet::ring),
           [](PotDesign& d) {
             d.grooves = 3;
             d.taper = 0.6f;
           }),
      with(faceted(8, 0, 900, 240, glazed(0x3a9aa0, 0x1e6a72, 20), PotFeet::block),
           [](PotDesign& d) {
             d.taper = 0.85f;
             // Feet of 60 under a 240 high body, about twice the 28.8 the recipe would give.
             d.footHeight = 0.25f;
           }),
      tallRound(500, 760, glazed(0x4a6a8a, 0x2a3e5a, 21)),
      faceted(4, 45, 700, 420, clay(0xb8a080, 0x8a7458, 22, 0.3f)),

      // Pack 1: unglazed classics.
      with(rect(900, 360, clay(0x5a3a40, 0x3a2228, 31)),
           [](PotDesign& d) {
             d.panel = true;
             // The rim reaches 27 past the body on each side of this 900 wide pot.
             d.lipOut = 0.03f;
           }),
      with(oval(1000, 150, clay(0x4a3a32, 0x2e221c, 32), PotFeet::none),
           [](PotDesign& d) { d.elevation = 0.4f; }),
      with(drum(900, 320, clay(0x3a3432, 0x221e1c, 33, 0.05f)),
           [](PotDesign& d) { d.belly = 0.12f; }),
      with(faceted(6, 0, 560, 600, clay(0x7a5a44, 0x5a3e2c, 34)),
           [](PotDesign& d) { d.taper = 0.94f; }),
      with(rect(1000, 200, clay(0x8a4a30, 0x5a2c1c, 35), PotFeet::none),
           [](PotDesign& d) {
             // Wide rim and strong taper work together: half widths run from 560 at the rim to 400
             // at the base, giving a flared outline.
             d.lipOut = 0.06f;
             d.taper = 0.8f;
           }),
      with(rect(700, 460, clay(0x6a5a4e, 0x4a3c32, 36)),
           [](PotDesign& d) {
             // Square in plan now, so the top shows 154 units deep instead of about 95.
             d.depth = 1.0f;
             d.grooves = 1;
             d.feet = PotFeet::cloud;
           }),
      with(oval(840, 360, clay(0x6e6a66, 0x4a4644, 37, 0.15f)),
           [](PotDesign& d) {
             d.depth = 0.7f;
             d.taper = 0.62f;
             d.feet = PotFeet::block;
           }),
      with(bowl(1000, 300, clay(0x8a6a4a, 0x5e442c, 38, 0.4f)),
           [](PotDesign& d) {
             d.taper = 0.35f;
             d.round = 1.0f;
             d.feet = PotFeet::none;
           }),
      with(rect(600, 620, clay(0x5a5654, 0x3a3634, 39), PotFeet::cloud),
           [](PotDesign& d) {
             d.depth = 1.0f;
             d.band = true;
             d.taper = 0.84f;
             d.footHeight = 0.2f;
           }),
      with(faceted(8, 22.5f, 900, 200, clay(0x9a4a34, 0x6a2e20, 40)),
           [](PotDesign& d) { d.footHeight = 0.25f; }),
      with(roundPot(560, 540, clay(0x5a4034, 0x3a281e, 42)),
           [](PotDesign& d) {
             // A negative belly pinches the waist, and the taper near 1 keeps the base almost as
             // wide as the rim.
             d.belly = -0.07f;
             d.taper = 0.95f;
             d.feet = PotFeet::ring;
           }),
      with(drum(700, 300, clay(0x6a3a2a, 0x44241a, 41)),
           [](PotDesign& d) {
             d.belly = 0.04f;
             d.feet = PotFeet::cloud;
             d.footHeight = 0.3f;
             // Clears what drum set; grooves take the place of the nail heads.
             d.studs = false;
             d.grooves = 2;
           }),

      // Pack 2: glazed colours.
      with(oval(1000, 260, glazed(0xc9962e, 0x8a5e16, 51)),
           [](PotDesign& d) {
             d.taper = 0.55f;
             d.feet = PotFeet::block;
             d.grooves = 1;
           }),
      with(roundPot(760, 330, glazed(0x7aa8d8, 0x4a78a8, 52)),
           [](PotDesign& d) {
             d.taper = 0.95f;
             d.lipOut = 0.06f;
           }),
      with(rect(1000, 300, glazed(0x4e8a4a, 0x2a5a2a, 53), PotFeet::cloud),
           [](PotDesign& d) { d.taper = 0.86f; }),
      with(faceted(6, 30, 840, 300, crackled(0xf0ece0, 0xc0b8a8, 54), PotFeet::cloud),
           [](PotDesign& d) { d.taper = 0.6f; }),
      with(rect(560, 300, glazed(0x1e1c1e, 0x0e0c0e, 55, 0.95f), PotFeet::block),
           [](PotDesign& d) {
             d.lip = 0.25f;
             d.footHeight = 0.3f;
           }),
      with(bowl(600, 420, glazed(0x9a8ab8, 0x6a5a8a, 56)),
           [](PotDesign& d) {
             d.round = 1.0f;
             d.taper = 0.4f;
             d.feet = PotFeet::none;
           }),
      with(drum(520, 480, dripped(0x5a2e1a, 0x3a1a0e, 0xb86a2a, 57)),
           [](PotDesign& d) {
             d.belly = 0.14f;
             d.feet = PotFeet::cloud;
           }),
      with(tallSquare(640, 760, glazed(0x2e9a9a, 0x1a6a6e, 58)),
           [](PotDesign& d) {
             d.taper = 0.7f;
             // Undoes the band that tallSquare adds, leaving the sides plain.
             d.band = false;
           }),
      faceted(6, 30, 1000, 220, glazed(0xa8282a, 0x6a1216, 59), PotFeet::cloud),
      with(rect(1000, 100, crackled(0x8ab8a0, 0x5a8a70, 60), PotFeet::none),
           [](PotDesign& d) {
             // On a body only 100 high the rim needs a large share: 30 units here, where the
             // recipe's 0.14 would leave 14.
             d.lip = 0.3f;
             d.lipOut = 0.05f;
           }),
      with(faceted(8, 0, 620, 440, glazed(0x1e3e8a, 0x0e1e4e, 61), PotFeet::cloud),
           [](PotDesign& d) { d.taper = 0.7f; }),
      with(roundPot(600, 520, dripped(0xe8dcc4, 0xbcae94, 0x3a6ab0, 62), PotFeet::cloud),
           [](PotDesign& d) {
             d.belly = 0.1f;
             // Base and rim are equally wide, so the belly alone shapes the sides.
             d.taper = 1.0f;
             d.footHeight = 0.3f;
           }),

      // Pack 3: special pieces.
      with(rect(820, 300, dripped(0xa08a6a, 0x7a6446, 0x5a8a6a, 71), PotFeet::none),
           [](PotDesign& d) {
             d.depth = 0.8f;
             d.taper = 0.6f;
             d.lipOut = 0.06f;
           }),
      with(roundPot(1000, 120, glazed(0x6a8aa0, 0x3e5a70, 72, 0.5f), PotFeet::cloud),
           [](PotDesign& d) { d.elevation = 0.38f; }),
      with(roundPot(640, 300, glazed(0x8a9aa8, 0x5a6a78, 73), PotFeet::cloud),
           [](PotDesign& d) {
             d.grooves = 1;
             d.belly = 0.25f;
             d.round = 0.3f;
             d.taper = 0.8f;
             d.footHeight = 0.35f;
           }),
      with(tallRound(440, 960, glazed(0x3e6a3a, 0x223e20, 74)),
           [](PotDesign& d) {
             d.grooves = 2;
             d.taper = 0.75f;
           }),
      with(drum(680, 400, glazed(0x2e5a9a, 0x16305e, 75)),
           [](PotDesign& d) {
             // Turns the drum's swelling into a slight waist, while its studs stay on.
             d.belly = -0.05f;
             d.footHeight = 0.22f;
           }),
      with(faceted(6, 0, 460, 900, glazed(0x6a4430, 0x3e2618, 76)),
           [](PotDesign& d) {
             d.taper = 0.9f;
             // Halves the recipe's share because the pot is 900 high: feet of 54 instead of 108.
             d.footHeight = 0.06f;
           }),
      with(rect(1000, 60, clay(0x4a4240, 0x302a28, 77)),
           [](PotDesign& d) {
             // With a height of 60 the shares must be large to show: a lip of 18 and feet of 36.
             // The raised elevation makes the top about 198 deep on screen, over three times the
             // body's height.
             d.lip = 0.3f;
             d.footHeight = 0.6f;
             d.elevation = 0.32f;
           }),
      with(bowl(960, 300, glazed(0xd87a3a, 0x9a4a1e, 78)),
           [](PotDesign& d) {
             d.grooves = 1;
             // Replaces the ring that bowl asks for; with() runs after the recipe, so this value
             // holds.
             d.feet = PotFeet::block;
             d.footHeight = 0.2f;
             d.round = 0.6f;
             d.taper = 0.6f;
           }),
      with(faceted(4, 45, 520, 780, glazed(0x8a2a3a, 0x5a121e, 79)),
           [](PotDesign& d) { d.taper = 0.82f; }),
      with(oval(720, 600, crackled(0xd8c8a0, 0xa8946a, 80)),
           [](PotDesign& d) {
             d.feet = PotFeet::none;
             d.grooves = 2;
             d.taper = 0.72f;
             d.depth = 0.6f;
           }),
      with(roundPot(820, 260, glazed(0x4a2a4a, 0x2a142a, 81, 0.9f), PotFeet::ring),
           [](PotDesign& d) {
             d.taper = 0.5f;
             d.round = 0.4f;
           }),
      with(rect(760, 400, glazed(0xe8e4dc, 0xc4bcae, 82), PotFeet::none),
           [](PotDesign& d) {
             d.panel = true;
             d.depth = 0.8f;
             d.taper = 0.9f;
           }),
  };
}

}  // namespace tarvik::art
