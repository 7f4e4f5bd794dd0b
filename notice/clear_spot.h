// Where a message's plate can stand without covering what the user needs under it: the height
// nearest to the one it would take, found among the gaps between the rectangles in its way.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace tarvik {

// What is under a plate's possible places, in screen pixels.
struct PlateObstacles {
  std::vector<tv::Rect> controls;  // controls and text: never covered while a height is free
  std::vector<tv::Rect> pictures;  // pictures that explain nothing: covered as little as may be
};

// The centre height (screen pixels, origin lower left) at which a plate of size, centred across
// at centreX, stays margin clear of every control and margin inside the screen's rows
// [bottom, top], covering the least of the pictures; of equals, the one nearest to preferred.
// None when no height is clear of the controls.
std::optional<float> clearHeight(const PlateObstacles& in, float centreX, tv::Vec2 size,
                                 float margin, float bottom, float top, float preferred);

}  // namespace tarvik
