// Accessories for the scene around a tree, as bonsai keepers place them: stones, moss and
// ground cover, glazed clay figures and animals, small buildings and garden stonework.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/paint/painter.h"

namespace tarvik::art {

// Every accessory is its own design; no two share a form.
enum class AccentKind {
  // Stones.
  mountainRock,
  scholarStone,
  mossyBoulder,
  riverPebbles,
  steppingStones,
  slabStone,
  rockGroup,
  veinedStone,
  // Ground cover.
  mossCushion,
  gravelHeap,
  mushrooms,
  fern,
  mondoGrass,
  // Glazed clay figures.
  fisherman,
  sage,
  scholar,
  meditatingMonk,
  woodcutter,
  laughingMonk,
  sweepingMonk,
  zitherPlayer,
  umbrellaWalker,
  // Glazed clay animals.
  stag,
  crane,
  turtle,
  restingDoe,
  dancingCrane,
  rabbit,
  ox,
  frog,
  duck,
  cat,
  // Small buildings.
  pagoda,
  thatchedHut,
  stonePagoda,
  pavilion,
  gate,
  boat,
  stiltHouse,
  shrine,
  // Garden stonework and bridges.
  archBridge,
  kasugaLantern,
  snowLantern,
  plankBridge,
  waterBasin,
  slabBridge,
  bentLantern,
  deerScarer,
};

struct AccentDesign {
  AccentKind kind = AccentKind::mountainRock;
  uint32_t seed = 1;  // for the texture of its surfaces
};

// Draws the accessory standing on y = 0 (y down), about 1000 units across its larger side.
void drawAccent(Painter& p, const AccentDesign& d);

// Every accessory of the library in order: 12 per folder, own folder first then the packs.
std::vector<AccentDesign> accentCatalog();

}  // namespace tarvik::art
