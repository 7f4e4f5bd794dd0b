// Renders a drawing as a library cut-out: transparent background, cropped tight to what is
// drawn, longest side a fixed number of pixels.
#pragma once

#include <functional>

#include "tools/art/paint/image.h"
#include "tools/art/paint/painter.h"

namespace tarvik::art {

using Drawing = std::function<void(Painter&)>;

// The drawing may use any coordinates within +-4000 units of the origin. It is drawn twice
// (a coarse pass finds its extent), so it must draw the same thing every time it is called.
// Returns an empty image when nothing visible was drawn.
Image renderCutout(const Drawing& draw, int longestSide = 512);

}  // namespace tarvik::art
