// Signed distances to the outlines of simple shapes, in pixels, negative inside, and the
// anti-aliasing coverage of a pixel from such a distance. Every shape painter measures its
// edges with these, so that plates, discs and rings are smoothed the same way everywhere.
#pragma once

#include "platform/core/math.h"

namespace tv {

// Coverage in [0, 1] of a pixel whose centre lies d pixels outside an edge (negative: inside):
// a pixel astride a straight edge is covered by the part of it inside.
float edgeCoverage(float d);

// Distance from p to a box centred on the origin with half-size half, its corners rounded
// by radius (at most the smaller half-size).
float roundedBoxDistance(Vec2 p, Vec2 half, float radius);
// Distance from p to a circle of radius around centre.
float discDistance(Vec2 p, Vec2 centre, float radius);
// Distance from p to a ring: the band of halfWidth either side of the circle of radius
// around centre.
float ringDistance(Vec2 p, Vec2 centre, float radius, float halfWidth);
// Distance from p to the segment a-b (never negative; subtract a half-width for a line).
float segmentDistance(Vec2 p, Vec2 a, Vec2 b);

}  // namespace tv
