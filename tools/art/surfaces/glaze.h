// Ceramic surfaces: the colour of a glazed or bare clay surface at a point, given how it
// faces the light (one light from the upper left, in front).
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "tools/art/surfaces/light.h"

namespace tarvik::art {

struct Glaze {
  tv::Color base;
  tv::Color pool;       // where the glaze runs thick (mottling, edges)
  tv::Color drip = {};  // a second glaze running down from the rim; alpha 0 for none
  float gloss = 0;      // 0 bare clay .. 1 glassy
  float mottle = 0.3f;  // how strongly base and pool alternate
  float crackle = 0;    // 0 none .. 1 dense crackle lines
  float speckle = 0;    // iron spots in the clay
  float grain = 0.04f;  // fine clay grain
  uint32_t seed = 1;
};

// Colour of the surface at design point p. `rimDistance` is how far below the rim the point
// lies (drips start at the rim), `scale` the size of the pot for texture frequencies.
tv::Color glazeColor(const Glaze& g, tv::Vec2 p, Normal n, float rimDistance, float scale);

}  // namespace tarvik::art
