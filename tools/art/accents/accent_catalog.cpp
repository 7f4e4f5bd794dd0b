#include "tools/art/accents/accents.h"

namespace tarvik::art {

std::vector<AccentDesign> accentCatalog() {
  using K = AccentKind;
  return {
      // Own folder: one of each of the classic pieces.
      {K::rock, 0, 41},
      {K::moss, 0, 42},
      {K::gravel, 0, 43},
      {K::fisherman, 0, 44},
      {K::sage, 0, 45},
      {K::pagoda, 0, 46},
      {K::bridge, 0, 47},
      {K::lantern, 0, 48},
      {K::hut, 0, 49},
      {K::deer, 0, 50},
      {K::crane, 0, 51},
      {K::turtle, 0, 52},
      // Pack 1.
      {K::scholarStone, 2, 61},
      {K::mossyRock, 0, 62},
      {K::pebbles, 1, 63},
      {K::steppingStones, 0, 64},
      {K::scholar, 0, 65},
      {K::monk, 0, 66},
      {K::pagoda, 1, 67},
      {K::snowLantern, 0, 68},
      {K::pavilion, 0, 69},
      {K::stag, 0, 70},
      {K::flyingCrane, 0, 71},
      {K::rabbit, 0, 72},
      // Pack 2.
      {K::slabRock, 1, 81},
      {K::rockGroup, 3, 82},
      {K::moss, 1, 83},
      {K::mushrooms, 0, 84},
      {K::fisherman, 1, 85},
      {K::sage, 1, 86},
      {K::gate, 0, 87},
      {K::plankBridge, 0, 88},
      {K::waterBasin, 0, 89},
      {K::boat, 0, 90},
      {K::deer, 1, 91},
      {K::turtle, 1, 92},
      // Pack 3.
      {K::rock, 2, 101},
      {K::rockGroup, 0, 102},
      {K::gravel, 1, 103},
      {K::mushrooms, 1, 104},
      {K::scholar, 1, 105},
      {K::monk, 1, 106},
      {K::hut, 1, 107},
      {K::pavilion, 1, 108},
      {K::lantern, 1, 109},
      {K::bridge, 1, 110},
      {K::stag, 1, 111},
      {K::rabbit, 1, 112},
  };
}

}  // namespace tarvik::art
