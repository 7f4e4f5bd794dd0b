// Lets the canvas take touches only while it is what the user sees: while the editing
// screen's root is shown, with nothing over it. The canvas lies in a world of its own, so the
// buttons of a pop-up, the preview or the library screen would not keep a press from moving a layer
// behind them.
#pragma once

#include <vector>

#include "platform/core/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tarvik {

class ControlItem;
class Menu;

class CanvasGate : public tv::Component {
 public:
  // Objects shown over the canvas (the preview, the pop-up), in the order they stack, the
  // topmost last; set in the scene.
  std::vector<tv::Handle<tv::GameObject>> covers;
  // --- looked up on the same object at creation
  Menu* menu = nullptr;
  ControlItem* controlItem = nullptr;

  void awake() override;
  // Runs before the layer controller on the same object, so it acts on this frame's view.
  void update() override;
  // Some cover is shown.
  bool covered() const;
  // The topmost cover shown, or none.
  const tv::GameObject* topCover() const;
  bool open() const;
  // The button could be pressed now: it shows, and lies on the topmost cover when one shows.
  bool reachable(const tv::GameObject* button) const;
};

}  // namespace tarvik
