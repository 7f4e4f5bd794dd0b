// Foliage pads: clouds of many small leaves (or needle tufts, or flowers), lit from the
// upper left so each pad reads as a rounded mass.
#pragma once

#include "tools/art/paint/painter.h"
#include "tools/art/trees/tree_design.h"
#include "tools/art/trees/tree_shape.h"

namespace tarvik::art {

struct FoliageLook {
  tv::Color dark, mid, light, highlight;
  tv::Color flower, flowerDark;  // alpha 0: no flowers
  float leafSize = 14;           // in drawing units for a tree 1000 high
  float flowerShare = 0;         // share of marks that are flowers
};

FoliageLook foliageLook(Foliage f, tv::Color flower);

void drawPad(Painter& p, const Pad& pad, Foliage kind, const FoliageLook& look, float treeScale);

// Flowers scattered along bare wood (plum blossom).
void drawBlossomsAlong(Painter& p, const Limb& limb, const FoliageLook& look, float treeScale,
                       uint32_t seed);

}  // namespace tarvik::art
