// Where the interface goes on a screen of any shape, decided from the screen alone. A portrait
// screen keeps the phone's design: a bar of tools at the top and the dock (the strip and the
// layer buttons) at the bottom, the canvas between them. A landscape screen turns the bars into
// side panels, tools on the left and the strip with the layer buttons on the right, so the
// canvas gets the screen's height. Lengths are interface units (the interface camera's world
// units); rectangles are relative to the centre of its view, x right, y up.
#pragma once

#include "platform/core/math.h"

namespace tarvik {

enum class Arrangement { portrait, landscape };

struct ScreenLayout {
  int width = 0, height = 0;  // screen pixels
  Arrangement arrangement = Arrangement::portrait;
  bool phone = false;  // portrait and at least as tall as 9:16
  // Screen pixels per interface unit: on a phone-shaped portrait screen the view is 5.625
  // units across (9:16 at half-height 5), elsewhere 10 units high.
  float unit = 1;
  tv::Vec2 half;  // half the interface camera's view

  // --- the editing screen
  tv::Rect toolBar;  // the top bar, or the left rail
  tv::Rect dock;     // the dock under the canvas, or the right panel
  tv::Rect canvas;   // the free area between them
  tv::Rect strip;    // the strip's viewport, its tiles' edge on the canvas's edge
  // Columns of a vertical strip; 0 lays the strip out as one row across.
  int stripColumns = 0;
  tv::Vec2 layerButtons;  // centre of the first layer button; the rest follow
  tv::Vec2 layerButtonStep;
  int layerButtonsPerRow = 6;

  // --- the library screen, in the library camera's units
  tv::Vec2 libraryHalf;
  int libraryColumns = 4;

  bool portrait() const { return arrangement == Arrangement::portrait; }
  // The rectangle in screen pixels (origin lower left).
  tv::Rect toScreen(const tv::Rect& r) const;
};

// Interface design values that the layout and the screens share.
namespace layout {
inline constexpr float kPhoneWidth = 5.625f;  // the view's width on a 9:16 screen
inline constexpr float kViewHeight = 10.0f;   // the view's least height
inline constexpr float kTopBarHeight = 0.9f;
inline constexpr float kDockHeight = 3.1f;  // strip and layer buttons
inline constexpr float kRailWidth = 1.1f;
inline constexpr float kItemPitch = 1.7f;  // library items, strip and grid alike
inline constexpr float kStripTile = 1.45f;
// A screen is laid out in landscape once it is this much wider than high: the side panels
// then leave the canvas at least as wide as a layer of the library's largest pictures.
inline constexpr float kLandscapeAspect = 1.2f;
// Library units per interface unit: its view is 7.2 units across on a phone, for four columns.
inline constexpr float kLibraryScale = 7.2f / kPhoneWidth;
inline constexpr float kLibraryHeaderHeight = 1.4f;
inline constexpr float kLibraryBottomMargin = 1.2f;
inline constexpr float kLibrarySideMargin = 0.2f;
}  // namespace layout

ScreenLayout layoutFor(int width, int height);

}  // namespace tarvik
