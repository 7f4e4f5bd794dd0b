// Immediate-mode buttons for the controls pass (Component::onGUI), drawn over the cameras.
// Positions are screen pixels from the top left; buttons stack downwards, or left to right
// between beginRow() and endRow(). A button is clicked when the pointer goes up over it
// after going down over it, or in the frame after a key pressed it. The host makes one and
// provides it (World::provide<Gui>).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace tv {

class World;
class RenderDevice;

struct GuiStyle {
  int fontSize = 14;  // label raster size in pixels
  Color text{0.95f, 0.95f, 0.95f, 1};
  Color background{0.22f, 0.22f, 0.24f, 0.9f};
  Color hover{0.32f, 0.32f, 0.35f, 0.92f};
  Color pressed{0.12f, 0.12f, 0.13f, 0.95f};
  Color border{0.55f, 0.55f, 0.58f, 1};
  Color focus{0.49f, 0.80f, 0.44f, 1};  // the keyboard focus's outline
  float disabledAlpha = 0.4f;           // opacity of a disabled button
};

class Gui {
 public:
  // device may be null: buttons still click, nothing is drawn.
  Gui(World& world, RenderDevice* device) : world_(world), device_(device) {}

  // The style every button is drawn with; change it before the buttons it should apply to.
  GuiStyle& buttonStyle() { return style_; }
  // Disabled buttons are greyed out and cannot be clicked.
  bool enabled() const { return enabled_; }
  void setEnabled(bool e) { enabled_ = e; }

  void beginRow();
  void endRow();
  // Draws a button and returns true when it was clicked in this pass.
  bool button(std::string_view label, int widthPx, int heightPx);

  // Draws the latest pass again (a frame drawn outside the frame loop).
  void paintLatest();

  // The keyboard's focus: the button of that label is outlined from the next pass on; none
  // outlines nothing.
  void setFocus(std::optional<std::string> label) { focus_ = std::move(label); }
  // A key pressed the button of that label: it shows pressed in this frame's pass and is
  // clicked in the next frame's, as a quick tap goes.
  void pressByKey(std::string label);
  // The latest pass is this frame's or the one before (the buttons show now).
  bool passIsCurrent() const;

  static constexpr int kMargin = 4;
  static constexpr int kSpacing = 4;

  struct Drawn {
    Rect rect;  // screen pixels, origin lower left
    std::string label;
    GuiStyle style;
    bool enabled;
    bool hovered;
    bool pressed;
    bool focused = false;
  };
  // The buttons of the latest pass, in order.
  const std::vector<Drawn>& latestPass() const { return drawn_; }

 private:
  void beginPassIfNew();
  void paint(const Drawn& d);

  World& world_;
  RenderDevice* device_;
  GuiStyle style_;
  bool enabled_ = true;
  int64_t passFrame_ = -1;
  int index_ = 0;  // button number within the pass
  int pressedIndex_ = -1;
  std::string pressedLabel_;
  std::optional<std::string> focus_;
  struct KeyPress {
    std::string label;
    int64_t frame;
  };
  std::optional<KeyPress> keyPress_;
  bool inRow_ = false;
  int cursorX_ = kMargin, cursorY_ = kMargin, rowHeight_ = 0;
  std::vector<Drawn> drawn_;
};

}  // namespace tv
