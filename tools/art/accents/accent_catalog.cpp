/*
 * Holds the fixed list of accessories, each a kind paired with the seed for its surface texture.
 * The list has four groups of twelve, and each kind appears once. Position matters: the order
 * decides which folder an entry belongs to, so an insertion in the middle would push later entries
 * into the next group.
 */
#include "tools/art/accents/accents.h"

namespace tarvik::art {

std::vector<AccentDesign> accentCatalog() {
  using K = AccentKind;
  // Seeds run on by one within a group and start 20 higher in the next: gate is seventh in the
  // group that starts at 81, so it has 87.
  return {
      // Own folder: the classic pieces.
      {K::mountainRock, 41},
      {K::mossCushion, 42},
      {K::gravelHeap, 43},
      {K::fisherman, 44},
      {K::sage, 45},
      {K::pagoda, 46},
      {K::archBridge, 47},
      {K::kasugaLantern, 48},
      {K::thatchedHut, 49},
      {K::stag, 50},
      {K::crane, 51},
      {K::turtle, 52},
      // Pack 1: scholars' stones and quiet retreats.
      {K::scholarStone, 61},
      {K::mossyBoulder, 62},
      {K::riverPebbles, 63},
      {K::steppingStones, 64},
      {K::scholar, 65},
      {K::meditatingMonk, 66},
      {K::stonePagoda, 67},
      {K::snowLantern, 68},
      {K::pavilion, 69},
      {K::restingDoe, 70},
      {K::dancingCrane, 71},
      {K::rabbit, 72},
      // Pack 2: mountain villages.
      {K::slabStone, 81},
      {K::rockGroup, 82},
      {K::mushrooms, 83},
      {K::fern, 84},
      {K::woodcutter, 85},
      {K::laughingMonk, 86},
      {K::gate, 87},
      {K::plankBridge, 88},
      {K::waterBasin, 89},
      {K::boat, 90},
      {K::ox, 91},
      {K::frog, 92},
      // Pack 3: temple gardens.
      {K::veinedStone, 101},
      {K::mondoGrass, 102},
      {K::sweepingMonk, 103},
      {K::zitherPlayer, 104},
      {K::umbrellaWalker, 105},
      {K::stiltHouse, 106},
      {K::shrine, 107},
      {K::slabBridge, 108},
      {K::bentLantern, 109},
      {K::deerScarer, 110},
      {K::duck, 111},
      {K::cat, 112},
  };
}

}  // namespace tarvik::art
