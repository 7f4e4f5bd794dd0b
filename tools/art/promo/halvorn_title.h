// The game's name, "Halvorn", lettered as gilded strokes with a dark edge and a warm glow.
#pragma once

#include "tools/art/paint/painter.h"

namespace tarvik::art {

// Centred on `centre` (the middle of the capital's height); `capHeight` in current units.
// Returns the width of the lettering.
float drawHalvornTitle(Painter& p, tv::Vec2 centre, float capHeight);

}  // namespace tarvik::art
