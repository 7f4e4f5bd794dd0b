/*
 * Hands a design to its family's drawing function by the range its kind falls in.
 */
#include "tools/art/accents/accent_parts.h"

namespace tarvik::art {

void drawAccent(Painter& p, const AccentDesign& d) {
  using K = AccentKind;
  // Only upper bounds are tested, so the enumerators' order must match this chain; kinds past
  // shrine reach drawStonework.
  if (d.kind <= K::veinedStone) {
    drawStone(p, d);
  } else if (d.kind <= K::mondoGrass) {
    drawGroundCover(p, d);
  } else if (d.kind <= K::umbrellaWalker) {
    drawFigure(p, d);
  } else if (d.kind <= K::cat) {
    drawAnimal(p, d);
  } else if (d.kind <= K::shrine) {
    drawBuilding(p, d);
  } else {
    drawStonework(p, d);
  }
}

}  // namespace tarvik::art
