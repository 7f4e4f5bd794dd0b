// Where a message's plate can stand without covering the controls under it: the height
// nearest to the one it would take, found among the gaps between the controls' rectangles.
#pragma once

#include <span>

#include "platform/core/math.h"

namespace tarvik {

// The centre height (screen pixels, origin lower left) nearest to preferred at which a plate
// of size, centred across at centreX, stays margin clear of every rectangle of controls and
// margin inside the screen's rows [bottom, top]; preferred itself when no height is free.
float clearHeight(std::span<const tv::Rect> controls, float centreX, tv::Vec2 size, float margin,
                  float bottom, float top, float preferred);

}  // namespace tarvik
