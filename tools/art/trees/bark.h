// Wood: trunks, branches and roots drawn as lit, textured tubes along their centre lines.
#pragma once

#include <cstdint>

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

// Draws the limb's tube. `shade` below 1 darkens it (limbs behind the trunk).
void drawLimb(Painter& p, const Limb& limb, const Bark& bark, float shade = 1);

}  // namespace tarvik::art
