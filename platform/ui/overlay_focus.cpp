/*
 * Maps key presses to focus moves and keeps one ring sprite in step with the focused control.
 * Moves, pointer presses and clear only change the stored state; the ring object itself changes in
 * draw, so draw has to run afterwards for the change to be seen. keyDown and keyUp work as a pair
 * over the world's frame count.
 */
#include "platform/ui/overlay_focus.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

namespace {

// In front of the control, its icon and its caption.
constexpr float kRingAhead = 0.2f;

}  // namespace

FocusMove focusMove(const std::optional<KeyPress>& key) {
  if (!key || key->ctrl) return FocusMove::none;
  switch (key->key) {
    case Key::tab:
      return key->shift ? FocusMove::previous : FocusMove::next;
    case Key::left:
      return FocusMove::left;
    case Key::right:
      return FocusMove::right;
    case Key::up:
      return FocusMove::up;
    case Key::down:
      return FocusMove::down;
    case Key::enter:
    case Key::space:
      // Only a press is dropped while the key is held; a held Tab or arrow goes on moving the
      // focus with each repeat.
      return key->repeat ? FocusMove::none : FocusMove::press;
    default:
      return FocusMove::none;
  }
}

OverlayFocus::OverlayFocus(Overlay& screen) : screen_(screen) {
  GameObject* ring = screen.add(
      screen.root() ? screen.root()->gameObject().name() + "Focus" : std::string("focusRing"), {});
  ring_ = handleOf(ring->addComponent<SpriteRenderer>());
  ring->setActive(false);
}

void OverlayFocus::moveTo(int control) {
  at_ = control;
  shown_ = true;
}

void OverlayFocus::track(const OverlayInput& in) {
  if (in.down) shown_ = false;
}

void OverlayFocus::keyDown() {
  keyDownFrame_ = screen_.world().frameCount();
}

bool OverlayFocus::keyUp() {
  // After a keyDown in frame 10 this is false for the rest of frame 10 and true from frame 11 on;
  // the reset below makes further calls false until the next keyDown.
  if (!keyDownFrame_ || screen_.world().frameCount() <= *keyDownFrame_) return false;
  keyDownFrame_.reset();
  return true;
}

void OverlayFocus::draw(const OverlayPanel* panel) {
  SpriteRenderer* ring = ring_.get();
  if (!ring) return;
  const SpriteRenderer* plate = panel ? panel->get() : nullptr;
  const Camera* camera = screen_.camera();
  // at_ is only tested for being set here, so the caller must pass the panel that belongs to that
  // number.
  const bool show = shown_ && at_ && plate && camera && plate->gameObject().activeInHierarchy();
  ring->gameObject().setActive(show);
  if (!show) return;
  // A desktop screen's view is in the theme's own units.
  look_.place(*ring, plate->worldBounds(), panel->radius,
              plate->transform().position().z - kRingAhead, screen_.layer(), *camera, 1.0f);
}

}  // namespace tv
