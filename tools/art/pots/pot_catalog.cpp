#include "tools/art/paint/paint.h"
#include "tools/art/pots/pots.h"

namespace tarvik::art {

namespace {

Glaze clay(unsigned base, unsigned pool, uint32_t seed, float speckle = 0.2f) {
  Glaze g;
  g.base = hex(base);
  g.pool = hex(pool);
  g.gloss = 0.05f;
  g.mottle = 0.35f;
  g.speckle = speckle;
  g.grain = 0.07f;
  g.seed = seed;
  return g;
}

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

PotDesign rect(float w, float h, Glaze g) {
  PotDesign d;
  d.form = PotForm::box;
  d.width = w;
  d.height = h;
  d.depth = 0.62f;
  d.taper = 0.94f;
  d.lip = 0.14f;
  d.elevation = 0.22f;
  d.feet = PotFeet::block;
  d.footHeight = 0.14f;
  d.glaze = g;
  return d;
}

PotDesign oval(float w, float h, Glaze g) {
  PotDesign d;
  d.form = PotForm::round;
  d.width = w;
  d.height = h;
  d.depth = 0.62f;
  d.taper = 0.82f;
  d.lip = 0.16f;
  d.elevation = 0.32f;
  d.feet = PotFeet::cloud;
  d.footHeight = 0.16f;
  d.glaze = g;
  return d;
}

PotDesign roundPot(float w, float h, Glaze g) {
  PotDesign d = oval(w, h, g);
  d.depth = 1.0f;
  d.elevation = 0.24f;
  return d;
}

PotDesign faceted(int sides, float turn, float w, float h, Glaze g) {
  PotDesign d;
  d.form = PotForm::faceted;
  d.sides = sides;
  d.turn = turn;
  d.width = w;
  d.height = h;
  d.taper = 0.86f;
  d.lip = 0.13f;
  d.elevation = 0.3f;
  d.feet = PotFeet::block;
  d.footHeight = 0.12f;
  d.glaze = g;
  return d;
}

}  // namespace

std::vector<PotDesign> potCatalog() {
  std::vector<PotDesign> pots;
  // Own folder: one of each classic form.
  pots.push_back(rect(1000, 260, clay(0x6b3f2c, 0x4a2a1e, 11)));
  {
    auto d = oval(1000, 230, glazed(0x2f5f9a, 0x17335e, 12));
    d.glaze.drip = hex(0x8fb8c8, 0.9f);
    pots.push_back(d);
  }
  {
    auto d = roundPot(700, 330, glazed(0x9cbfa4, 0x6a8f78, 13, 0.7f));
    d.glaze.crackle = 0.6f;
    d.feet = PotFeet::ring;
    d.round = 0.6f;
    d.taper = 0.6f;
    pots.push_back(d);
  }
  pots.push_back(faceted(6, 0, 800, 380, clay(0x5a4a48, 0x3a302e, 14, 0.1f)));
  {
    auto d = roundPot(760, 420, clay(0x7a4630, 0x4e2c20, 15));
    d.belly = 0.08f;
    d.taper = 0.95f;
    d.studs = true;
    d.feet = PotFeet::block;
    d.elevation = 0.2f;
    pots.push_back(d);
  }
  {
    auto d = rect(560, 900, glazed(0x7a2a24, 0x4a1210, 16));
    d.depth = 1.0f;
    d.taper = 0.9f;
    d.lip = 0.07f;
    d.band = true;
    d.elevation = 0.18f;
    d.footHeight = 0.06f;
    pots.push_back(d);
  }
  return pots;
}

}  // namespace tarvik::art
