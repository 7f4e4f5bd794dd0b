// Textured quads cut for SDL's software triangles. The rasteriser truncates each corner's
// texture coordinate to a whole texel and steps through the texture in 32-bit fixed point,
// so a quad is cut along whole texels (the pieces' corners keep exact coordinates) into
// tiles of bounded size on screen, and only the tiles that reach into the clip are kept (no
// corner lands far off the target).
#pragma once

#include <vector>

#include "platform/render/screen_polygon.h"

namespace tv {

// Appends to out the tiles of quad (a parallelogram: a sprite's corners after an affine
// transform) that reach into clip, in ScreenQuad's corner order, each at most maxSide pixels
// along either texture axis (one texel at least). Neighbouring tiles share their corners
// bit for bit. False when one texel is longer than maxSide on screen (nothing appended).
bool texelTiles(const ScreenQuad& quad, int texWidth, int texHeight, float maxSide,
                const PixelRect& clip, std::vector<ScreenQuad>& out);

}  // namespace tv
