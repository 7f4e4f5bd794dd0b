/*
 * Lays out, tests and records the buttons of one pass per frame. The first beginRow(), endRow() or
 * button() call of a frame resets the cursor, the numbering and the recorded list. Each button
 * takes its place at the cursor, works out its click from the pointer and any key press, and
 * leaves a Drawn record, from which paintLatest() can draw again without running the callers. The
 * pressed button and the key press outlive a pass, since a click usually spans several frames.
 */
#include "platform/render/gui.h"

#include <algorithm>

#include "platform/render/render_device.h"
#include "platform/scene/world.h"

namespace tv {

void Gui::beginPassIfNew() {
  if (passFrame_ == world_.frameCount()) return;
  passFrame_ = world_.frameCount();
  index_ = 0;
  inRow_ = false;
  cursorX_ = cursorY_ = kMargin;
  rowHeight_ = 0;
  drawn_.clear();
  const InputState& in = world_.input();
  // A press ends when the pointer is up; a new one is taken by the button under it.
  if (!in.pointerHeld && !in.pointerUp) pressedIndex_ = -1;
  // A key's press whose button was not drawn in the frame after it is over.
  if (keyPress_ && passFrame_ > keyPress_->frame + 1) keyPress_.reset();
}

void Gui::pressByKey(std::string label) {
  // Pressed in frame 10, the button can show as down in 10 and click in 11; a pass in 12 discards
  // what is left.
  keyPress_ = KeyPress{std::move(label), world_.frameCount()};
}

bool Gui::passIsCurrent() const {
  // Before the first pass passFrame_ is -1, which at frame 0 would otherwise pass the second test.
  return passFrame_ >= 0 && passFrame_ >= world_.frameCount() - 1;
}

void Gui::beginRow() {
  beginPassIfNew();
  // A row left open is closed first, so the new one starts below it.
  if (inRow_) endRow();
  inRow_ = true;
  cursorX_ = kMargin;
  rowHeight_ = 0;
}

void Gui::endRow() {
  beginPassIfNew();
  if (!inRow_) return;
  inRow_ = false;
  cursorX_ = kMargin;
  cursorY_ += rowHeight_ + kSpacing;
  rowHeight_ = 0;
}

bool Gui::button(std::string_view label, int widthPx, int heightPx) {
  beginPassIfNew();
  widthPx = std::max(0, widthPx);
  heightPx = std::max(0, heightPx);
  const int screenH = world_.screenHeight();
  // The cursor counts from the top and the rect from the bottom: on a screen 600 high, a first
  // button 30 high gets y = 600 - 4 - 30 = 566.
  const Rect rect{static_cast<float>(cursorX_), static_cast<float>(screenH - cursorY_ - heightPx),
                  static_cast<float>(widthPx), static_cast<float>(heightPx)};
  if (inRow_) {
    cursorX_ += widthPx + kSpacing;
    rowHeight_ = std::max(rowHeight_, heightPx);
  } else {
    cursorY_ += heightPx + kSpacing;
  }
  // Disabled buttons are numbered too, so disabling one does not shift the others during a press.
  const int index = index_++;

  const InputState& in = world_.input();
  const bool over = rect.contains(in.pointer);
  bool clicked = false;
  if (enabled_) {
    // Taken before the release is tested, so going down and up within one frame still clicks.
    if (in.pointerDown && over) {
      pressedIndex_ = index;
      pressedLabel_ = std::string(label);
    }
    // The label must match as well, or a button that moved into this number during the press would
    // take the click.
    const bool mine = pressedIndex_ == index && pressedLabel_ == label;
    clicked = in.pointerUp && mine && over;
  }
  const bool mine = pressedIndex_ == index && pressedLabel_ == label;
  bool keyDown = false;
  if (keyPress_ && keyPress_->label == label) {
    keyDown = passFrame_ == keyPress_->frame;
    if (passFrame_ > keyPress_->frame) {
      clicked = clicked || enabled_;
      // Used up even when disabled, so the click is lost and not delayed.
      keyPress_.reset();
    }
  }
  Drawn d{rect,
          std::string(label),
          style_,
          enabled_,
          enabled_ && over,
          enabled_ && ((mine && in.pointerHeld && over) || keyDown),
          focus_ && *focus_ == label};
  if (device_ && device_->drewThisFrame()) paint(d);
  drawn_.push_back(std::move(d));
  return clicked;
}

void Gui::paintLatest() {
  // Only a pass of this frame or the one just finished is current.
  if (passFrame_ < world_.frameCount() - 1) return;
  for (const Drawn& d : drawn_) paint(d);
}

void Gui::paint(const Drawn& d) {
  if (!device_) return;
  const float alpha = d.enabled ? 1.0f : d.style.disabledAlpha;
  auto faded = [alpha](Color c) { return Color{c.r, c.g, c.b, c.a * alpha}; };
  const Color fill = d.pressed ? d.style.pressed : d.hovered ? d.style.hover : d.style.background;
  const Rect r = d.rect;
  device_->fillRect(r, faded(fill));
  const Color edge = faded(d.style.border);
  device_->fillRect({r.x, r.y, r.width, 1}, edge);
  device_->fillRect({r.x, r.yMax() - 1, r.width, 1}, edge);
  // The sides leave out the corner pixels, which a translucent border would otherwise blend twice.
  device_->fillRect({r.x, r.y + 1, 1, r.height - 2}, edge);
  device_->fillRect({r.xMax() - 1, r.y + 1, 1, r.height - 2}, edge);
  Color text = d.style.text;
  if (!d.enabled) text = {0.6f, 0.6f, 0.6f, text.a * 0.8f};
  device_->drawText(d.label, d.style.fontSize, r, TextAnchor::middleCenter, text);
  if (d.focused) {
    // Two pixels wide, two out from the edge, within the screen.
    const float x0 = std::max(r.x - 4, 0.0f), y0 = std::max(r.y - 4, 0.0f);
    const float x1 = std::min(r.xMax() + 4, static_cast<float>(world_.screenWidth()));
    const float y1 = std::min(r.yMax() + 4, static_cast<float>(world_.screenHeight()));
    device_->fillRect({x0, y0, x1 - x0, 2}, d.style.focus);
    device_->fillRect({x0, y1 - 2, x1 - x0, 2}, d.style.focus);
    device_->fillRect({x0, y0 + 2, 2, y1 - y0 - 4}, d.style.focus);
    device_->fillRect({x1 - 2, y0 + 2, 2, y1 - y0 - 4}, d.style.focus);
  }
}

}  // namespace tv
