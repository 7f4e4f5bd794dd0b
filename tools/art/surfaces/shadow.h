// Soft shadows that one part of a piece casts on the parts already drawn under it.
#pragma once

#include "tools/art/paint/painter.h"

namespace tarvik::art {

// Darkens what is already drawn where `caster`, moved by `offset` (down and to the right,
// away from the light) and blurred by `blur` (both in drawing units), would fall; nothing
// is drawn where the picture is still clear. Draw the caster itself afterwards.
void castShadow(Painter& p, const Path& caster, tv::Vec2 offset, float blur, float strength);

}  // namespace tarvik::art
