// Wood: trunks, branches and roots modelled as one relief with the bark of its species, the
// fine twigs as lit strokes.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/paint/painter.h"
#include "tools/art/trees/tree_shape.h"

namespace tarvik::art {

enum class BarkKind {
  plated,   // pine: thick plates between dark fissures
  smooth,   // maple, elm: smooth grey skin
  fibrous,  // juniper: twisting red-brown strips with silver dead wood
  cherry,   // dark with horizontal bands of lenticels
};

struct Bark {
  BarkKind kind = BarkKind::plated;
  tv::Color base, dark, light;
  uint32_t seed = 1;
};

Bark barkFor(BarkKind kind, uint32_t seed);

// Draws the limbs as wood, joined where they meet. `shade` below 1 darkens it (the limbs
// behind the trunk). Limbs of order 2 and finer are drawn as lit strokes over the rest.
void drawWood(Painter& p, const std::vector<const Limb*>& limbs, const Bark& bark, float shade = 1);

}  // namespace tarvik::art
