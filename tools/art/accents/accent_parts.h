// Drawers for each family of accessories; drawAccent picks among them.
#pragma once

#include "tools/art/accents/accents.h"

namespace tarvik::art {

void drawStone(Painter& p, const AccentDesign& d);
void drawGroundCover(Painter& p, const AccentDesign& d);
void drawFigure(Painter& p, const AccentDesign& d);
void drawAnimal(Painter& p, const AccentDesign& d);
void drawBuilding(Painter& p, const AccentDesign& d);
void drawStonework(Painter& p, const AccentDesign& d);

}  // namespace tarvik::art
