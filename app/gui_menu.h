// A developer tool bar: one plain row of immediate-mode buttons over the screen that loads a
// background photo and switches the layer controller's tool directly. Its labels are fixed
// English texts. The scene places it disabled; it draws only when enabled.
#pragma once

#include <string_view>

#include "platform/scene/component.h"

namespace tv {
class Gui;
}

namespace tarvik {

class ControlItem;
class ImageLoadDevice;

class GUIMenu : public tv::Component {
 public:
  // --- looked up on the same object at creation
  ControlItem* controlItem = nullptr;
  ImageLoadDevice* loadImage = nullptr;

  void awake() override;
  void onGUI() override;

  // One button labelled nameButton, a sixth of the screen wide and a tenth high; true when
  // it was clicked in this pass.
  bool Button(std::string_view nameButton);

 private:
  tv::Gui* gui() const;
  bool warnedNoGui_ = false;
};

}  // namespace tarvik
