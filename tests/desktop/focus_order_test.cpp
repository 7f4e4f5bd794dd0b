// The keys' order over a screen's controls: rows read top down and left to right even where
// the controls of a row differ in height; the arrows find the nearest control that way and
// none past the edge; Tab wraps both ways and starts at an end. Panels read whole, the side
// panels of a landscape screen one after the other, while a portrait screen's bars read as
// rows do.
#include "platform/ui/focus_order.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tv {
namespace {

// A screen of three rows: a tall and a short control side by side, a row of three given
// right to left, and one wide control at the foot.
const std::vector<Rect> kScreen = {
    {10, 500, 100, 200},  // 0: tall, top left
    {400, 20, 500, 50},   // 1: the foot
    {300, 560, 80, 40},   // 2: short, beside 0
    {700, 300, 80, 80},   // 3: middle row, right
    {400, 300, 80, 80},   // 4: middle row, centre
    {100, 310, 80, 60},   // 5: middle row, left
};

TEST(FocusOrder, ReadsRowByRowFromTheTopLeftToRight) {
  EXPECT_EQ(readingOrder(kScreen), (std::vector<size_t>{0, 2, 5, 4, 3, 1}));
  EXPECT_TRUE(readingOrder({}).empty());
  // Controls at one place keep the order they were given in.
  EXPECT_EQ(readingOrder({{0, 0, 10, 10}, {0, 0, 10, 10}}), (std::vector<size_t>{0, 1}));
}

TEST(FocusOrder, PanelsReadWhole) {
  // A landscape screen: a rail of three down the left, a control on the picture between, and
  // a right panel of a row of two over one; given in an order that mixes them.
  const std::vector<Rect> landscape = {
      {10, 900, 80, 80},      // 0: rail, top
      {1600, 880, 100, 100},  // 1: right panel, top left
      {10, 700, 80, 80},      // 2: rail, middle
      {1750, 880, 100, 100},  // 3: right panel, top right
      {10, 20, 80, 80},       // 4: rail, foot
      {1600, 700, 100, 100},  // 5: right panel, second row
      {900, 500, 60, 60},     // 6: on the picture
  };
  const std::vector<std::optional<size_t>> sides = {0, 1, 0, 1, 0, 1, std::nullopt};
  // Row by row the two panels interleave ...
  EXPECT_EQ(readingOrder(landscape), (std::vector<size_t>{0, 1, 3, 2, 5, 6, 4}));
  // ... as panels the rail reads first, then the picture's control, then the right panel.
  EXPECT_EQ(readingOrder(landscape, sides), (std::vector<size_t>{0, 2, 4, 6, 1, 3, 5}));

  // A portrait screen: a bar across the top, a loose control, a dock of two rows at the foot:
  // the same order with panels as without.
  const std::vector<Rect> portrait = {
      {500, 1800, 100, 100},  // 0: bar, right
      {100, 900, 100, 100},   // 1: loose
      {10, 1800, 100, 100},   // 2: bar, left
      {300, 200, 100, 100},   // 3: dock, first row right
      {10, 200, 100, 100},    // 4: dock, first row left
      {10, 20, 100, 100},     // 5: dock, second row
  };
  const std::vector<std::optional<size_t>> bars = {0, std::nullopt, 0, 1, 1, 1};
  EXPECT_EQ(readingOrder(portrait, bars), readingOrder(portrait));
  EXPECT_EQ(readingOrder(portrait, bars), (std::vector<size_t>{2, 0, 1, 4, 3, 5}));
  // No panels at all is the plain reading order.
  EXPECT_EQ(readingOrder(kScreen, {}), readingOrder(kScreen));
}

TEST(FocusOrder, ArrowsGoToTheNearestControlThatWay) {
  struct Case {
    size_t from;
    Vec2 dir;
    std::optional<size_t> to;
  };
  const Case cases[] = {
      {5, {1, 0}, 4},              // along the row
      {4, {1, 0}, 3},              // and on
      {3, {1, 0}, std::nullopt},   // the row's end: nothing further right
      {4, {0, 1}, 2},              // straight above wins over the nearer-cornered tall one
      {4, {0, -1}, 1},             // down to the foot
      {1, {0, -1}, std::nullopt},  // nothing below the foot
      {0, {1, 0}, 2},              // to the short one beside the tall one
      {2, {-1, 0}, 0},             // and back
      {5, {0, 1}, 0},              // up to the row above
      {3, {0, 1}, std::nullopt},   // what lies above is further aside than up
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearestToward(kScreen, c.from, c.dir), c.to)
        << c.from << " toward " << c.dir.x << "," << c.dir.y;
  EXPECT_EQ(nearestToward(kScreen, 99, {1, 0}), std::nullopt);
}

TEST(FocusOrder, TabWrapsBothWaysAndStartsAtAnEnd) {
  const std::vector<size_t> order{3, 0, 2};
  EXPECT_EQ(tabStep(order, std::nullopt, false), 3u);
  EXPECT_EQ(tabStep(order, std::nullopt, true), 2u);
  EXPECT_EQ(tabStep(order, 3, false), 0u);
  EXPECT_EQ(tabStep(order, 2, false), 3u);
  EXPECT_EQ(tabStep(order, 3, true), 2u);
  // A control no longer in the order starts again at the end.
  EXPECT_EQ(tabStep(order, 7, false), 3u);
  EXPECT_EQ(tabStep({}, 1, false), std::nullopt);
}

}  // namespace
}  // namespace tv
