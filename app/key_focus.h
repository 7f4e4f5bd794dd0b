// The keyboard's focus on the app's screens: Tab and Shift+Tab move it through the buttons that
// could be pressed now, in reading order of their places on the screen, and Enter or Space
// presses the one it is on as a tap would, through the button events. The first Tab shows a
// ring around it, and a press of the pointer hides the ring again. Where the arrows move no
// layer, they move the focus to the nearest button that way. A button in a scrolled list
// scrolls into view as the focus comes to it.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/input_state.h"
#include "platform/ui/focus_ring.h"

namespace tarvik {

class CanvasGate;
class DesktopKeys;
class Menu;
class OnButton;

class KeyFocus : public tv::Component {
 public:
  // --- set in the scene: buttons the menu does not route (the banner, say)
  std::vector<tv::Handle<tv::GameObject>> moreButtons;

  // --- looked up on the same object at start
  Menu* menu = nullptr;
  CanvasGate* canvasGate = nullptr;
  DesktopKeys* desktopKeys = nullptr;

  void start() override;
  // Runs before the other keys' handlers on the same object: a key it uses is spent.
  void update() override;

  // The button the focus is on, and whether its ring shows.
  tv::GameObject* focused() const { return focused_.get(); }
  bool ringShown() const;

 private:
  struct Reachable {
    std::vector<tv::GameObject*> buttons;
    std::vector<tv::Rect> rects;  // on the screen, as each one's camera draws it
    std::optional<size_t> find(const tv::GameObject* go) const;
  };
  Reachable reachable() const;
  bool handle(const tv::KeyPress& k, const Reachable& now);
  void moveTo(tv::GameObject* button);
  // Follows the screen's changes: a button that went away hands the focus on.
  void keepFocus(const Reachable& now);
  void press(tv::GameObject* button);
  void release();
  tv::Routine placeRing();

  tv::Handle<tv::GameObject> focused_;
  // The button the focus left when it went away (under a pop-up), to come back to.
  tv::Handle<tv::GameObject> left_;
  tv::Handle<tv::GameObject> pressed_;
  // This world's button events (the single instance may be another world's in tests).
  tv::Handle<OnButton> buttons_;
  bool shown_ = false;
  tv::Handle<tv::SpriteRenderer> ring_;
  tv::FocusRing look_;
};

}  // namespace tarvik
