// Materials for reliefs: glazed and bare clay, weathered stone and wood, each lit by the one
// light so that every piece of the library shares it.
#pragma once

#include <cstdint>

#include "tools/art/surfaces/glaze.h"
#include "tools/art/surfaces/relief.h"

namespace tarvik::art {

// Glazed or bare clay (mudmen figures, glazed animals, roof tiles); `scale` is the size of
// the piece, for the frequencies of mottling and grain.
Surface glazed(const Glaze& g, float scale);

struct StoneLook {
  tv::Color base, dark, light;
  float mottle = 0.9f;   // how far the colour wanders to dark and light
  float speckle = 0.3f;  // dark and light grains (granite)
  float lichen = 0;      // pale crusts on the faces turned up
  float moss = 0;        // green in the hollows and on the tops
  uint32_t seed = 1;
};

// Weathered stone: mottled, grained, darker in its hollows.
Surface stone(const StoneLook& look, float scale);
// The fine unevenness of a stone's face, `depth` high, for its relief.
HeightField stoneGrain(uint32_t seed, float scale, float depth);

struct WoodLook {
  tv::Color base, dark;
  float gloss = 0.08f;
  uint32_t seed = 1;
};

// Wood with its grain running at `degrees` (0 along x, 90 down the picture).
Surface wood(const WoodLook& look, float degrees, float scale);

}  // namespace tarvik::art
