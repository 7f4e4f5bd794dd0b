// The desktop's habits: keys and the wheel do what the buttons do, through the same hub
// commands, and only where that button could be pressed now (shown, and not under the preview or
// the pop-up):
//   Ctrl+Z undo, Ctrl+Shift+Z and Ctrl+Y redo, Delete and Backspace delete the selected layer,
//   Ctrl+D duplicate it, Ctrl+S save (the preview's Save when it shows), Ctrl+O a photo (to begin
//   with, or as a layer); the arrows nudge the selected layer a screen pixel (Shift: ten), a
//   burst of nudges one history step; the wheel scrolls the list under it; Ctrl+wheel over the
//   selected layer scales it about its centre, one history step a turn.
// While the pop-up shows only Esc (its Cancel) and Enter (its OK) act; while the advert or the
// picker is up nothing does.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/input_state.h"

namespace tv {
class Camera;
class GameObject;
}  // namespace tv

namespace tarvik {

class CanvasGate;
class ControlItem;
class Manager;
class Menu;
class Notice;
class ScrollView;

class DesktopKeys : public tv::Component {
 public:
  // --- set in the scene
  std::vector<ScrollView*> lists;  // what the wheel scrolls
  // A burst of nudges, or a turn of the wheel, ends this long after its last step.
  float gestureEnd = 0.5f;
  float scalePerNotch = 1.1f;

  // --- looked up on the same object at start
  Manager* manager = nullptr;
  Menu* menu = nullptr;
  ControlItem* controlItem = nullptr;
  CanvasGate* canvasGate = nullptr;
  Notice* notice = nullptr;

  void start() override;
  // Runs before the menu on the same object, so that Esc closing the pop-up does not also
  // ask the start screen's question again.
  void update() override;
  // The selected layer, when the arrows and the wheel may move it.
  tv::GameObject* movable() const;
  // The advert, the picker or the share sheet is up: no key is the app's.
  bool blocked() const;
  // A burst of nudges or a turn of the wheel has moved the layer and is not yet a step.
  bool gestureUnderway() const { return gesture_ != Gesture::none; }
  // Records the gesture under way as one step now, as its end would.
  void finishGesture();

 private:
  enum class Gesture { none, nudge, scale };
  // The button could be pressed now.
  bool reachable(const tv::GameObject* button) const;
  void command(const tv::KeyPress& k);
  void nudge(tv::Vec2 pixels);
  void scale(float notches, tv::Vec2 at);
  void begin(Gesture g);

  Gesture gesture_ = Gesture::none;
  double lastStep_ = 0;
  tv::Vec3 startCentre_;
  tv::Vec3 startScale_;
};

}  // namespace tarvik
