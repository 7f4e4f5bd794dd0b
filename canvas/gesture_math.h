// The arithmetic of the resize and rotation gestures, in single precision.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace tarvik {

// Degrees between up (0, 1) and the vector from centre to point, negative when the point
// lies right of the centre: -180 .. 180, growing counter-clockwise. 0 for a zero vector.
float pointerAngle(tv::Vec3 point, tv::Vec3 centre);

struct Resize {
  tv::Vec3 scale;   // the new local scale (z is 1)
  tv::Vec2 centre;  // the new centre of the selection
};

// One frame of a resize by edge handle side (1 top, 2 right, 3 bottom, 4 left, in the
// layer's own frame), from the state taken at the press: the local scale, the press point,
// the centre, and the pointer now. The rotation is the layer's, in degrees. No result for a
// press on the centre itself, where the stretch has no direction.
std::optional<Resize> resizeBySide(int side, tv::Vec3 scaleAtPress, tv::Vec3 pushPosition,
                                   tv::Vec3 position, tv::Vec3 holdPosition, float rotationDegrees);

}  // namespace tarvik
