// Accessories for the scene around a tree: stones, moss, gravel, small figures, buildings
// and animals.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/paint/painter.h"

namespace tarvik::art {

enum class AccentKind {
  rock,
  scholarStone,
  slabRock,
  mossyRock,
  rockGroup,
  moss,
  gravel,
  pebbles,
  steppingStones,
  mushrooms,
  fisherman,
  sage,
  scholar,
  monk,
  pagoda,
  hut,
  pavilion,
  gate,
  boat,
  lantern,
  snowLantern,
  bridge,
  plankBridge,
  waterBasin,
  deer,
  stag,
  crane,
  flyingCrane,
  turtle,
  rabbit,
};

struct AccentDesign {
  AccentKind kind = AccentKind::rock;
  int variant = 0;  // colour or build variant within the kind
  uint32_t seed = 1;
};

// Draws the accessory standing on y = 0 (y down), about 1000 units across its larger side.
void drawAccent(Painter& p, const AccentDesign& d);

// Every accessory of the library in order: 12 per folder, own folder first then the packs.
std::vector<AccentDesign> accentCatalog();

}  // namespace tarvik::art
