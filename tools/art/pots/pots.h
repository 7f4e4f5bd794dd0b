// Bonsai pots: drawing one from its design, and the library's set of designs.
#pragma once

#include <vector>

#include "tools/art/paint/painter.h"
#include "tools/art/pots/pot_design.h"

namespace tarvik::art {

// Draws the pot with its rim centre at (0, 0), body below (y down).
void drawPot(Painter& p, const PotDesign& d);

// Every pot of the library in order: 12 per folder, own folder first then the packs.
std::vector<PotDesign> potCatalog();

}  // namespace tarvik::art
