// Which arrangement and scale each window shape gets, and that the regions tile the screen:
// the bars and the canvas side by side without gaps or overlaps, the strip against the canvas.
#include "scenes/screen_layout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

TEST(ScreenLayout, EachShapeGetsItsArrangementScaleAndColumns) {
  struct Case {
    int w, h;
    bool portrait;
    // Pixels per layout unit, then half the screen in those units: 1080 / 2 / 192 = 2.8125 across
    // and 2340 / 2 / 192 = 6.09375 up.
    float unit, halfX, halfY;
    int columns;
  } cases[] = {
      {1080, 1920, true, 192, 2.8125f, 5, 4},
      {1080, 2340, true, 192, 2.8125f, 6.09375f, 4},
      {720, 1280, true, 128, 2.8125f, 5, 4},
      {1536, 2048, true, 204.8f, 3.75f, 5, 5},
      {1200, 1000, true, 100, 6, 5, 8},
      {1201, 1000, false, 100, 6.005f, 5, 8},
      {1920, 1080, false, 108, 8.8888889f, 5, 13},
      {2560, 1080, false, 108, 11.851852f, 5, 17},
      {180, 320, true, 32, 2.8125f, 5, 4},
  };
  for (const Case& c : cases) {
    const ScreenLayout l = layoutFor(c.w, c.h);
    const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(l.portrait(), c.portrait) << at;
    EXPECT_NEAR(l.unit, c.unit, 1e-3f) << at;
    EXPECT_NEAR(l.half.x, c.halfX, 1e-4f) << at;
    EXPECT_NEAR(l.half.y, c.halfY, 1e-5f) << at;
    EXPECT_EQ(l.libraryColumns, c.columns) << at;
  }
}

TEST(ScreenLayout, TheBarsAndTheCanvasTileTheScreen) {
  for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080},
                             std::pair{2560, 1080}, std::pair{1, 1}, std::pair{0, 0}}) {
    const ScreenLayout l = layoutFor(w, h);
    const std::string at = std::to_string(w) + "x" + std::to_string(h);
    // The full layout rectangle, centred on the origin, must map back to the window's pixels,
    // which ties unit and half together.
    const tv::Rect s = l.toScreen({-l.half.x, -l.half.y, 2 * l.half.x, 2 * l.half.y});
    // A zero-sized window is laid out as one pixel, so unit stays finite and positive.
    EXPECT_NEAR(s.width, static_cast<float>(std::max(w, 1)), 1e-2f) << at;
    EXPECT_NEAR(s.height, static_cast<float>(std::max(h, 1)), 1e-2f) << at;
    // The strip is left out because it starts at the same canvas edge as the dock and would be
    // counted twice.
    const float area = l.toolBar.width * l.toolBar.height + l.dock.width * l.dock.height +
                       l.canvas.width * l.canvas.height;
    EXPECT_NEAR(area, 4 * l.half.x * l.half.y, 1e-3f) << at;
    EXPECT_TRUE(std::isfinite(l.unit) && l.unit > 0) << at;
    if (l.portrait()) {
      // Equal area alone would let a gap cancel an overlap, so the shared edges are compared too.
      EXPECT_NEAR(l.toolBar.y, l.canvas.yMax(), 1e-4f) << at;
      EXPECT_NEAR(l.dock.yMax(), l.canvas.y, 1e-4f) << at;
      EXPECT_NEAR(l.strip.yMax(), l.canvas.y, 1e-4f) << at;
      EXPECT_EQ(l.stripColumns, 0) << at;
    } else {
      EXPECT_NEAR(l.toolBar.xMax(), l.canvas.x, 1e-4f) << at;
      EXPECT_NEAR(l.dock.x, l.canvas.xMax(), 1e-4f) << at;
      EXPECT_NEAR(l.strip.x, l.canvas.xMax(), 1e-4f) << at;
      EXPECT_EQ(l.stripColumns, 2) << at;
    }
  }
}

}  // namespace
}  // namespace tarvik
