// Douglas-Peucker simplification of closed paths.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace tv {

// Keeps the fewest points of the closed path such that no dropped point lies farther than
// tolerance from the outline that remains. Paths of three points or fewer come back as
// they are.
std::vector<Vec2> simplifyClosedPath(const std::vector<Vec2>& path, float tolerance);

}  // namespace tv
