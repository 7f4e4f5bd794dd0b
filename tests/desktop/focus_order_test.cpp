// The keys' order over a screen's controls: rows read top down and left to right even where
// the controls of a row differ in height; the arrows find the nearest control that way and
// none past the edge; Tab wraps both ways and starts at an end.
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
