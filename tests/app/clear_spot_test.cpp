// Where a message's plate stands clear of the controls and text: the nearest free height, of
// those the one covering the least of the pictures.
#include "notice/clear_spot.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarvik {
namespace {

struct SpotCase {
  const char* what;
  std::vector<tv::Rect> controls;
  float preferred;
  std::optional<float> expected;
  std::vector<tv::Rect> pictures = {};
};

// A 1000 x 2000 screen, a plate 400 x 100 centred at x = 500, kept 10 clear.
class ClearHeight : public ::testing::TestWithParam<SpotCase> {};

TEST_P(ClearHeight, IsTheNearestFreeHeight) {
  const SpotCase& c = GetParam();
  const std::optional<float> y =
      clearHeight({c.controls, c.pictures}, 500, {400, 100}, 10, 0, 2000, c.preferred);
  ASSERT_EQ(y.has_value(), c.expected.has_value());
  if (y) {
    EXPECT_FLOAT_EQ(*y, *c.expected);
  }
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
        SpotCase{"NoRoomAnywhereIsNone", {{0, 0, 1000, 2000}}, 700, std::nullopt},
        // A picture from 650 to 800: below it (650 - 60) is nearer than above (800 + 60).
        SpotCase{"APictureInTheWayIsLeftUncovered", {}, 700, 590, {{100, 650, 800, 150}}},
        SpotCase{"APictureBesideIsNoMatter", {}, 700, 700, {{900, 600, 100, 200}}},
        // Controls leave only the gap from 500 to 900, where a picture stands from 560 to 840:
        // the plate covers the least of it at either end of the gap, the upper one nearer.
        SpotCase{"WhereEveryFreeHeightCoversAPictureTheLeastCoveredIsTaken",
                 {{100, 900, 800, 1100}, {100, 0, 800, 500}},
                 800,
                 840,
                 {{100, 560, 800, 280}}},
        // A picture fills all the free room: the plate goes over it rather than a control.
        SpotCase{"APictureIsCoveredRatherThanAControl",
                 {{100, 900, 800, 1100}, {100, 0, 800, 500}},
                 1200,
                 840,
                 {{100, 500, 800, 400}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ClearHeight, AScreenLowerThanThePlateHasNoRoom) {
  EXPECT_EQ(clearHeight({}, 500, {400, 100}, 10, 0, 80, 40), std::nullopt);
}

}  // namespace
}  // namespace tarvik
