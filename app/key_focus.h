// The keyboard's focus on the app's screens: Tab and Shift+Tab move it through the buttons that
// could be pressed now, in reading order of their places on the screen, and Enter or Space
// presses the one it is on as a tap would, through the button events. The first Tab shows a
// ring around it, and a press of the pointer hides the ring again. Where the arrows move no
// layer, they move the focus to the nearest button that way. A scrolled list of items is one
// stop for Tab, walked with the arrows; an item scrolls into view as the focus comes to it. A
// slider is a stop too: the arrows the way it runs move it a step (Shift: three).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/input_state.h"
#include "platform/ui/focus_ring.h"
#include "platform/ui/overlay_focus.h"

namespace tarvik {

class CanvasGate;
class DesktopKeys;
class Menu;
class OnButton;
class ScrollView;
class Slider;

class KeyFocus : public tv::Component {
 public:
  // --- set in the scene: buttons the menu does not route (the banner, say)
  std::vector<tv::Handle<tv::GameObject>> moreButtons;
  // Buttons the focus goes to first when their screen comes up under a shown ring.
  std::vector<tv::Handle<tv::GameObject>> defaultButtons;
  // The camera whose units the theme's sizes are: the ring is as thick under any other.
  tv::Handle<tv::Camera> interfaceCamera;

  // --- looked up on the same object at start
  Menu* menu = nullptr;
  CanvasGate* canvasGate = nullptr;
  DesktopKeys* desktopKeys = nullptr;

  // Tab reads each panel whole, the buttons under root among them: a landscape screen's side
  // panels come one after the other instead of row by row across the screen.
  void addToPanel(size_t panel, tv::GameObject& root);

  void start() override;
  // Runs before the other keys' handlers on the same object: a key it uses is spent.
  void update() override;

  // The button the focus is on, and whether its ring shows.
  tv::GameObject* focused() const { return focused_.get(); }
  // Its name, or the label of the developer tool bar's button it is on; none for none.
  std::optional<std::string> focusName() const;
  bool ringShown() const;
  // The ring shows, or the tool bar's outline.
  bool focusShown() const { return ringShown() || (shown_ && toolFocus_); }

 private:
  // A button of the developer tool bar, drawn in the controls pass.
  struct BarButton {
    std::string label;
    bool enabled;
  };
  // The tool bar's buttons as its latest pass drew them; none while it is not drawn or a
  // cover shows.
  std::vector<BarButton> tools() const;
  struct Reachable {
    std::vector<tv::GameObject*> buttons;
    std::vector<tv::Rect> rects;                // on the screen, as each one's camera draws it
    std::vector<const ScrollView*> lists;       // the scrolled list each lies in, or none
    std::vector<std::optional<size_t>> panels;  // the panel each lies in, or none
    std::optional<size_t> find(const tv::GameObject* go) const;
  };
  Reachable reachable() const;
  const ScrollView* listOf(const tv::GameObject& button) const;
  std::optional<size_t> panelOf(const tv::GameObject& button) const;
  std::vector<size_t> readingOrder(const Reachable& now) const;
  // Tab's stops in order: every button outside a list, and one item for each list.
  std::vector<size_t> tabStops(const Reachable& now) const;
  // Where Tab enters a list: the item the focus last had there, else the first that shows
  // whole, else its first.
  size_t entryOf(const ScrollView* list, const Reachable& now,
                 const std::vector<size_t>& order) const;
  bool handle(const tv::KeyPress& k, const Reachable& now);
  // A key while the focus is on the tool bar.
  bool handleTool(tv::FocusMove m, const std::vector<BarButton>& bar);
  void moveToTool(const std::string& label);
  // Where an arrow along dir leads from the reachable button from, if anywhere.
  std::optional<size_t> arrowStep(const Reachable& now, size_t from, tv::Vec2 dir) const;
  void moveTo(tv::GameObject* button);
  // Follows the screen's changes: a button that went away hands the focus on.
  void keepFocus(const Reachable& now);
  void press(tv::GameObject* button);
  void release();
  // Tells the slider the ring shows on (if any) that it has the focus, and the one before
  // that it has it no more.
  void markSlider(tv::GameObject* ringed);
  tv::Routine placeRing();

  // Each panel's roots.
  std::vector<std::vector<tv::Handle<tv::GameObject>>> panels_;
  tv::Handle<tv::GameObject> focused_;
  // The label of the tool bar's button the focus is on, when it is on one.
  std::optional<std::string> toolFocus_;
  // The button the focus left when it went away (under a pop-up), to come back to.
  tv::Handle<tv::GameObject> left_;
  tv::Handle<tv::GameObject> pressed_;
  tv::Handle<Slider> slider_;
  // The item the focus last had in each list it visited.
  std::vector<tv::Handle<tv::GameObject>> lastInList_;
  // This world's button events (the single instance may be another world's in tests).
  tv::Handle<OnButton> buttons_;
  bool shown_ = false;
  tv::Handle<tv::SpriteRenderer> ring_;
  tv::FocusRing look_;
};

}  // namespace tarvik
