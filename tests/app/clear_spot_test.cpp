// Where a message's plate stands clear of the controls: the nearest free height.
#include "notice/clear_spot.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

struct SpotCase {
  const char* what;
  std::vector<tv::Rect> controls;
  float preferred;
  float expected;
};

// A 1000 x 2000 screen, a plate 400 x 100 centred at x = 500, kept 10 clear.
class ClearHeight : public ::testing::TestWithParam<SpotCase> {};

TEST_P(ClearHeight, IsTheNearestFreeHeight) {
  const SpotCase& c = GetParam();
  EXPECT_FLOAT_EQ(clearHeight(c.controls, 500, {400, 100}, 10, 0, 2000, c.preferred), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearHeight,
    ::testing::Values(
        SpotCase{"NothingInTheWay", {}, 700, 700},
        SpotCase{"AButtonBesideIsNoMatter", {{800, 650, 200, 100}}, 700, 700},
        // A button from 660 to 800: below it (660 - 60) is nearer than above (800 + 60).
        SpotCase{"AButtonUnderItGoesBelowWhenNearer", {{100, 660, 800, 140}}, 700, 600},
        SpotCase{"AButtonUnderItGoesAboveWhenNearer", {{100, 620, 800, 100}}, 700, 780},
        // The gap between 500 and 600 is narrower than the plate with its margins (120).
        SpotCase{"AGapTooNarrowIsPassedOver",
                 {{100, 600, 800, 180}, {100, 200, 800, 300}, {100, 0, 800, 100}},
                 700,
                 840},
        SpotCase{
            "AGapJustWideEnoughIsTaken", {{100, 600, 800, 180}, {100, 200, 800, 280}}, 650, 540},
        SpotCase{"TheScreensFootBoundsIt", {{100, 40, 800, 400}}, 100, 500},
        SpotCase{"APreferenceOffTheScreenComesOnto", {}, -50, 60},
        SpotCase{"NoRoomAnywhereKeepsThePreference", {{0, 0, 1000, 2000}}, 700, 700}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ClearHeight, AScreenLowerThanThePlateKeepsThePreference) {
  EXPECT_FLOAT_EQ(clearHeight({}, 500, {400, 100}, 10, 0, 80, 40), 40);
}

}  // namespace
}  // namespace tarvik
