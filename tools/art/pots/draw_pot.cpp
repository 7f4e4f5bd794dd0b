/*
 * Hands each pot to the one function that draws its form, passing painter and design through
 * unchanged.
 */
#include "tools/art/pots/pot_shapes.h"
#include "tools/art/pots/pots.h"

namespace tarvik::art {

void drawPot(Painter& p, const PotDesign& d) {
  switch (d.form) {
    case PotForm::round:
      drawRoundPot(p, d);
      break;
    case PotForm::box:
      drawBoxPot(p, d);
      break;
    case PotForm::faceted:
      drawFacetedPot(p, d);
      break;
  }
}

}  // namespace tarvik::art
