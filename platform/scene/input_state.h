// The pointer and keys as the host reports them for one frame.
#pragma once

#include "platform/core/math.h"

namespace tv {

struct InputState {
  // Primary pointer in screen pixels, origin at the lower left.
  Vec2 pointer;
  bool pointerDown = false;  // went down this frame
  bool pointerHeld = false;  // is down (also in the frame it went down)
  bool pointerUp = false;    // went up this frame
  int touchCount = 0;        // touches on the screen (0 with a mouse)
  bool backDown = false;     // the back key (Esc) went down this frame
};

}  // namespace tv
