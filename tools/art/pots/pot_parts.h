// Pieces every pot shares: the soil in its opening and the feet under it.
#pragma once

#include "tools/art/paint/painter.h"
#include "tools/art/pots/pot_design.h"

namespace tarvik::art {

// Bonsai soil (granules of fired clay and grit); `grain` is a granule's size.
Paint soilPaint(uint32_t seed, float grain);

// The inside of the pot seen through `opening`: the far inner wall, then the soil surface,
// whose front edge is `soilTop` shifted by `soilDrop`.
void drawOpening(Painter& p, const Path& opening, const Path& soilTop, float soilDrop,
                 const Glaze& glaze, float scale);

// One foot hanging below `top` (the centre of its upper edge), w wide and h high;
// `facing` in [-1, 1] turns its front towards the left or right.
void drawFoot(Painter& p, PotFeet style, tv::Vec2 top, float w, float h, float facing,
              const Glaze& glaze, float scale);

}  // namespace tarvik::art
