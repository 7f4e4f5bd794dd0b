// One drawer per pot form; drawPot picks among them.
#pragma once

#include "tools/art/paint/painter.h"
#include "tools/art/pots/pot_design.h"

namespace tarvik::art {

void drawRoundPot(Painter& p, const PotDesign& d);
void drawBoxPot(Painter& p, const PotDesign& d);
void drawFacetedPot(Painter& p, const PotDesign& d);

}  // namespace tarvik::art
