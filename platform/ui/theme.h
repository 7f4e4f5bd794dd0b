// The one look of Tarvik's screens, the app's own and the desktop's (the picture picker, the
// share sheet, the advert card): its colours, corner radii and type sizes. Sizes are world
// units of a view 10 units high, which both the app's interface camera and the desktop
// screens' cameras show.
#pragma once

#include "platform/core/math.h"

namespace tv::theme {

// --- colours: a calm dark scheme with a green accent
inline constexpr Color kNight{0.055f, 0.078f, 0.063f, 1};        // deepest background
inline constexpr Color kForest{0.10f, 0.17f, 0.12f, 1};          // lighter background
inline constexpr Color kBar{0.09f, 0.12f, 0.10f, 1};             // bars, docks and sheets
inline constexpr Color kSurface{0.15f, 0.19f, 0.16f, 1};         // cards, rows and buttons
inline constexpr Color kSurfaceRim{0.27f, 0.33f, 0.28f, 1};      // a card's edge
inline constexpr Color kAccent{0.49f, 0.80f, 0.44f, 1};          // the primary action
inline constexpr Color kAccentDeep{0.30f, 0.58f, 0.30f, 1};      // its rim
inline constexpr Color kInk{0.06f, 0.12f, 0.07f, 1};             // text on the accent
inline constexpr Color kText{0.93f, 0.95f, 0.91f, 1};            // text on dark
inline constexpr Color kTextMuted{0.64f, 0.71f, 0.64f, 1};       // captions
inline constexpr Color kScrim{0.0f, 0.0f, 0.0f, 0.62f};          // behind a pop-up
inline constexpr Color kCanvasBackdrop{0.13f, 0.15f, 0.14f, 1};  // around the picture

// A pressed button's colour: a sixth darker, its opacity kept.
constexpr Color pressed(Color c) {
  return {c.r / 1.2f, c.g / 1.2f, c.b / 1.2f, c.a};
}

// --- corner radii
inline constexpr float kCardRadius = 0.3f;     // cards, sheets, bars
inline constexpr float kTileRadius = 0.2f;     // grid tiles and list rows
inline constexpr float kButtonRadius = 0.16f;  // square buttons
// A pill's ends are half circles: its radius is half its height.
constexpr float pillRadius(float height) {
  return height * 0.5f;
}

// --- lines: a control's rim, and the keyboard's focus ring in the accent a little way out
// from the control's edge, drawn in the rims' measure so it reads as part of the same set
inline constexpr float kRimWidth = 0.02f;
inline constexpr float kFocusRingWidth = 2 * kRimWidth;
inline constexpr float kFocusRingGap = 1.5f * kRimWidth;

// --- type sizes (line heights)
inline constexpr float kCaptionSize = 0.17f;  // under an icon
inline constexpr float kBodySize = 0.26f;     // running text
inline constexpr float kControlSize = 0.32f;  // on buttons and rows
inline constexpr float kHeadingSize = 0.42f;  // a screen's or a sheet's title

}  // namespace tv::theme
