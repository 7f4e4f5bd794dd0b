/*
 * Draws the tool bar and acts on its clicks in the same pass: awake() looks up the two components
 * the buttons drive, and onGUI() draws each button through Button().
 */
#include "app/gui_menu.h"

#include "canvas/control_item.h"
#include "media/image_load_device.h"
#include "platform/core/log.h"
#include "platform/render/gui.h"
#include "platform/scene/world.h"
#include "platform/ui/theme.h"

namespace tarvik {

void GUIMenu::awake() {
  controlItem = getComponent<ControlItem>();
  loadImage = getComponent<ImageLoadDevice>();
}

tv::Gui* GUIMenu::gui() const {
  return world().service<tv::Gui>();
}

bool GUIMenu::Button(std::string_view nameButton) {
  tv::Gui* g = gui();
  if (!g) return false;
  const int w = world().screenWidth();
  const int h = world().screenHeight();
  // Whole-number division: a screen 1920 wide gives font size 38 and a button 320 wide.
  g->buttonStyle().fontSize = w / 50;
  g->buttonStyle().focus = tv::theme::kAccent;
  return g->button(nameButton, w / 6, h / 10);
}

void GUIMenu::onGUI() {
  tv::Gui* g = gui();
  if (!g) {
    if (!warnedNoGui_) tv::logWarning("the tool bar cannot draw: no immediate-mode controls");
    warnedNoGui_ = true;
    return;
  }
  // Leaves before beginRow(), so no row stays open.
  if (!controlItem) return;
  struct ToolButton {
    const char* label;
    Tool tool;
  };
  constexpr ToolButton kTools[] = {{"Pick", Tool::pick},
                                   {"Move", Tool::move},
                                   {"Zoom", Tool::zoom},
                                   {"Auto Select", Tool::autoSelect}};
  const bool wasEnabled = g->enabled();
  g->beginRow();
  g->setEnabled(true);
  // Button() comes first in the test, so the button is drawn even without a loader.
  if (Button("Get Image") && loadImage) loadImage->LoadImageBG();
  for (const ToolButton& b : kTools) {
    // Decided just before each button, from the tool at that moment.
    g->setEnabled(controlItem->tool() != b.tool);
    if (Button(b.label)) controlItem->setTool(b.tool);
  }
  g->endRow();
  // With autoSelect current the last button leaves the Gui disabled, which would carry over to
  // controls drawn later.
  g->setEnabled(wasEnabled);
}

}  // namespace tarvik
