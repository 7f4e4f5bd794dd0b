#include "tools/art/accents/accents.h"

namespace tarvik::art {

std::vector<AccentDesign> accentCatalog() {
  using K = AccentKind;
  return {
      {K::rock, 0, 41},        {K::scholarStone, 2, 42},
      {K::slabRock, 1, 43},    {K::mossyRock, 0, 44},
      {K::rockGroup, 3, 45},   {K::moss, 0, 46},
      {K::moss, 1, 47},        {K::gravel, 0, 48},
      {K::pebbles, 1, 49},     {K::steppingStones, 0, 50},
      {K::mushrooms, 0, 51},   {K::mushrooms, 1, 52},
      {K::fisherman, 0, 53},   {K::sage, 0, 54},
      {K::scholar, 0, 55},     {K::monk, 0, 56},
      {K::pagoda, 0, 57},      {K::pagoda, 1, 58},
      {K::hut, 0, 59},         {K::pavilion, 0, 60},
      {K::gate, 0, 61},        {K::boat, 0, 62},
      {K::lantern, 0, 63},     {K::lantern, 1, 64},
      {K::snowLantern, 0, 65}, {K::bridge, 0, 66},
      {K::bridge, 1, 67},      {K::plankBridge, 0, 68},
      {K::waterBasin, 0, 69},  {K::deer, 0, 70},
      {K::stag, 0, 71},        {K::crane, 0, 72},
      {K::flyingCrane, 0, 73}, {K::turtle, 0, 74},
      {K::turtle, 1, 75},      {K::rabbit, 0, 76},
  };
}

}  // namespace tarvik::art
