// The pointer, the keys and the wheel as the host reports them for one frame.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/math.h"

namespace tv {

// A key, by what it is for rather than where it sits: letters are their lower-case ASCII codes.
enum class Key : int32_t {
  none = 0,
  escape = 256,  // and a device's back key
  enter,
  backspace,
  del,
  left,
  right,
  up,
  down,
  tab,
  space,
};
constexpr Key letterKey(char c) {
  return static_cast<Key>(c);
}

// A key that went down, with the modifier keys held at the time.
struct KeyPress {
  Key key = Key::none;
  bool ctrl = false;
  bool shift = false;
  bool repeat = false;  // held down and repeating
  constexpr bool operator==(const KeyPress&) const = default;
};

struct InputState {
  // Primary pointer in screen pixels, origin at the lower left.
  Vec2 pointer;
  bool pointerDown = false;  // went down this frame
  bool pointerHeld = false;  // is down (also in the frame it went down)
  bool pointerUp = false;    // went up this frame
  int touchCount = 0;        // touches on the screen (0 with a mouse)
  bool backDown = false;     // the back key (Esc) went down this frame
  // The key that went down this frame (one a frame, in the order they were pressed).
  std::optional<KeyPress> key;
  // The wheel or the touchpad scrolled this frame: x to the right, y away from the user, in
  // notches (a touchpad's fractions of one), at a screen point, with Ctrl held or not.
  Vec2 wheel;
  Vec2 wheelAt;
  bool wheelCtrl = false;
};

}  // namespace tv
