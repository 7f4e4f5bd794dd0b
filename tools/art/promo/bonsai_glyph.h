// A bold, simple bonsai in its pot, for marks and icons where the library's detailed trees
// would turn to noise. Drawn about 760 wide and 1000 high, the pot's rim centre at (0, 0).
#pragma once

#include "tools/art/paint/painter.h"

namespace tarvik::art {

// In colour (glazed pot, shaded foliage, bark), or as one flat colour when `flat` has alpha.
// Drawn with a Painter, or with an SvgCanvas for the scalable icon.
template <class Canvas>
void drawBonsaiGlyph(Canvas& p, tv::Color flat = {});

}  // namespace tarvik::art
