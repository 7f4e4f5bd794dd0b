#include "scenes/screen_layout.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

using namespace layout;

namespace {

// The layer buttons' spacing: across the phone's dock, and in the landscape panel's grid.
constexpr float kRowPitch = 0.92f;
constexpr float kGridPitchX = 0.98f;
constexpr float kGridPitchY = 1.25f;
constexpr float kStripInset = 0.0875f;  // the strip's ends, inside the screen's edges
// In landscape the strip spans the panel from the canvas's edge; the layer buttons sit under it
// in two rows.
constexpr float kPanelStripTop = 0.15f;
constexpr float kPanelButtonsHeight = 2.75f;

void portraitEditor(ScreenLayout& l) {
  const tv::Vec2 h = l.half;
  l.toolBar = {-h.x, h.y - kTopBarHeight, 2 * h.x, kTopBarHeight};
  l.dock = {-h.x, -h.y, 2 * h.x, kDockHeight};
  l.canvas = {-h.x, -h.y + kDockHeight, 2 * h.x, 2 * h.y - kDockHeight - kTopBarHeight};
  l.strip = {-h.x + kStripInset, l.canvas.y - kStripTile, 2 * (h.x - kStripInset), kStripTile};
  l.stripColumns = 0;
  l.layerButtons = {-2.5f * kRowPitch, -h.y + 0.9f};
  l.layerButtonStep = {kRowPitch, 0};
  l.layerButtonsPerRow = 6;
}

void landscapeEditor(ScreenLayout& l) {
  const tv::Vec2 h = l.half;
  const float panel = 2 * kItemPitch;
  l.toolBar = {-h.x, -h.y, kRailWidth, 2 * h.y};
  l.dock = {h.x - panel, -h.y, panel, 2 * h.y};
  l.canvas = {-h.x + kRailWidth, -h.y, 2 * h.x - kRailWidth - panel, 2 * h.y};
  const float bottom = -h.y + kPanelButtonsHeight;
  l.strip = {l.dock.x, bottom, panel, h.y - kPanelStripTop - bottom};
  l.stripColumns = 2;
  const float centre = l.dock.x + panel / 2;
  l.layerButtons = {centre - kGridPitchX, -h.y + 2.0f};
  l.layerButtonStep = {kGridPitchX, -kGridPitchY};
  l.layerButtonsPerRow = 3;
}

}  // namespace

tv::Rect ScreenLayout::toScreen(const tv::Rect& r) const {
  return {(r.x + half.x) * unit, (r.y + half.y) * unit, r.width * unit, r.height * unit};
}

ScreenLayout layoutFor(int width, int height) {
  ScreenLayout l;
  l.width = std::max(width, 1);
  l.height = std::max(height, 1);
  const auto w = static_cast<float>(l.width), h = static_cast<float>(l.height);
  // Taller than 9:16 above 1, as the phone's screen adaptation counts it.
  const float r = (0.5625f * h) / w;
  l.arrangement = w > kLandscapeAspect * h ? Arrangement::landscape : Arrangement::portrait;
  const bool phone = l.phone = r >= 1.0f;
  // On a phone the view keeps the 9:16 width and its height follows the screen, exactly as
  // the cameras' own adaptation makes it; any other screen shows ten units of height.
  l.half.y = phone ? r * 5.0f : kViewHeight / 2;
  l.unit = h / (2 * l.half.y);
  l.half.x = phone ? kPhoneWidth / 2 : w / (2 * l.unit);
  l.libraryHalf.y = phone ? r * 6.4f : l.half.y * kLibraryScale;
  const float libraryUnit = h / (2 * l.libraryHalf.y);
  l.libraryHalf.x = w / (2 * libraryUnit);
  const float across = 2 * (l.libraryHalf.x - kLibrarySideMargin);
  l.libraryColumns = std::max(1, static_cast<int>(std::floor(across / kItemPitch + 1e-3f)));
  if (l.portrait())
    portraitEditor(l);
  else
    landscapeEditor(l);
  return l;
}

}  // namespace tarvik
