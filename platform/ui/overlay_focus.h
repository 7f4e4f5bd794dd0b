// The keyboard's focus on a desktop screen (the picker, the share sheet, the advert): which of
// the screen's controls it is on, by the screen's own numbering, and the ring that shows it. The
// ring shows from the first key that moves the focus until the pointer goes down. The screen
// decides where each key leads, as it knows its rows and its grid.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/handle.h"
#include "platform/render/renderers.h"
#include "platform/scene/input_state.h"
#include "platform/ui/desktop_overlay.h"
#include "platform/ui/focus_ring.h"

namespace tv {

// What a key asks of a focus.
enum class FocusMove { none, next, previous, left, right, up, down, press };

// Tab, Shift+Tab, the arrows, and Enter or Space (once, not while held); none for any other key
// and for keys with Ctrl.
FocusMove focusMove(const std::optional<KeyPress>& key);

class OverlayFocus {
 public:
  // The ring is a new object on the screen.
  explicit OverlayFocus(Overlay& screen);

  std::optional<int> at() const { return at_; }
  bool shown() const { return shown_; }
  // The focus goes to control and its ring shows.
  void moveTo(int control);
  // Nothing is focused any more (the control went away).
  void clear() { at_.reset(); }
  // A pointer press hides the ring; the focus stays where it was.
  void track(const OverlayInput& in);
  // Enter or Space went down on the focused control: the screen shows it pressed, as it does
  // under a finger, until keyUp lets it go in the next frame.
  void keyDown();
  // True once, in the frame after keyDown: the screen lets the press go as a tap's end would.
  bool keyUp();
  // Shows the ring around panel while it shows, or hides it (no panel).
  void draw(const OverlayPanel* panel);

 private:
  Overlay& screen_;
  Handle<SpriteRenderer> ring_;
  FocusRing look_;
  std::optional<int> at_;
  bool shown_ = false;
  std::optional<int64_t> keyDownFrame_;
};

}  // namespace tv
