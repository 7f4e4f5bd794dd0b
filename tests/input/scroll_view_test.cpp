#include "input/scroll_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "input_world.h"
#include "platform/core/float_util.h"
#include "platform/core/log.h"

namespace tarvik {
namespace {

using testing::InputWorld;

// A horizontal strip: the viewport spans x -2..2 and y -1..1, the hard bound x -1.5..1.5
// (half a unit of overscroll at each end), and the content is 10 units wide and 2 high,
// centred on its object at the origin. Content x may rest in -3..3 and go to -3.5..3.5.
class ScrollWorld : public InputWorld {
 public:
  ScrollView* view = nullptr;
  tv::GameObject* content = nullptr;

  explicit ScrollWorld(tv::Vec2 contentSize = {10, 2}, tv::Vec2 contentOffset = {}) {
    tv::GameObject* list = world.createObject("list");
    tv::GameObject* bounds = world.createObject("bounds", &list->transform());
    auto* bound = bounds->addComponent<tv::BoxCollider2D>();
    bound->setSize({4, 2});
    tv::GameObject* hard = world.createObject("hard", &list->transform());
    auto* max = hard->addComponent<tv::BoxCollider2D>();
    max->setSize({3, 2});
    content = world.createObject("content", &list->transform());
    auto* box = content->addComponent<tv::BoxCollider2D>();
    box->setSize(contentSize);
    box->setOffset(contentOffset);

    view = list->addComponent<ScrollView>();
    view->cameraView = camera;
    view->objectMove = content;
    view->boxBound = bound;
    view->boxMax = max;
    view->boxContent = box;
    frame();  // start: records the rest position
  }

  tv::Vec3 at() const { return content->transform().localPosition(); }
  bool coasting() const { return world.routineRunning(view->moveAddControl); }
  bool springing() const { return world.routineRunning(view->moveToPositionControl); }
};

struct ClampCase {
  const char* name;
  tv::Vec2 contentSize, contentOffset;
  tv::Vec2 boxSize, boxOffset;
  tv::Vec3 position, expected;
};

class ScrollClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ScrollClamp, ContentCoversTheBox) {
  const ClampCase& c = GetParam();
  ScrollWorld w(c.contentSize, c.contentOffset);
  // The box's object sits away from the origin: only its box offset places it.
  auto* box = w.addBox("box", {7, 7, 3}, c.boxSize, nullptr, c.boxOffset);
  const tv::Vec3 r = w.view->GetPositionInBound(c.position, *box);
  EXPECT_FLOAT_EQ(r.x, c.expected.x);
  EXPECT_FLOAT_EQ(r.y, c.expected.y);
  EXPECT_FLOAT_EQ(r.z, c.expected.z);
}

const std::vector<ClampCase> kClampCases = {
    {"WideInside", {10, 2}, {}, {4, 2}, {}, {1, 0, 0.5f}, {1, 0, 0.5f}},
    {"WidePastLeftEnd", {10, 2}, {}, {4, 2}, {}, {4, 0, 0}, {3, 0, 0}},
    {"WidePastRightEnd", {10, 2}, {}, {4, 2}, {}, {-4, 0, 0}, {-3, 0, 0}},
    {"WideAtTheEdgeStays", {10, 2}, {}, {4, 2}, {}, {3, 0, 0}, {3, 0, 0}},
    {"NarrowAlignsLeft", {2, 2}, {}, {4, 2}, {}, {1.5f, 0, 0}, {-1, 0, 0}},
    {"NarrowAlignsLeftFromAnywhere", {2, 2}, {}, {4, 2}, {}, {-9, 0, 0}, {-1, 0, 0}},
    {"LowAlignsBottom", {10, 1}, {}, {4, 2}, {}, {0, 0.75f, 0}, {0, -0.5f, 0}},
    {"TallPastTop", {10, 6}, {}, {4, 2}, {}, {0, -5, 0}, {0, -2, 0}},
    {"ContentOffset", {10, 2}, {1, 0.5f}, {4, 2}, {}, {4, 0, 0}, {2, -0.5f, 0}},
    {"BoxOffsetIsItsCentre", {10, 2}, {}, {4, 2}, {1, 0}, {5, 0, 0}, {4, 0, 0}},
};

INSTANTIATE_TEST_SUITE_P(Bounds, ScrollClamp, ::testing::ValuesIn(kClampCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScrollView, RecordsItsRestPositionAtStart) {
  ScrollWorld w;
  EXPECT_EQ(w.view->startPosition, tv::Vec3(0, 0, 0));
}

TEST(ScrollView, DragFollowsThePointerAndStopsAtTheHardBound) {
  ScrollWorld w;
  w.down({0, 0});
  EXPECT_TRUE(w.view->hold);
  w.move({1, 0});
  EXPECT_EQ(w.at(), tv::Vec3(1, 0, 0));
  w.move({3.25f, 0});
  EXPECT_EQ(w.at(), tv::Vec3(3.25f, 0, 0));  // past the resting bound, within the hard one
  w.move({6, 0});
  EXPECT_EQ(w.at(), tv::Vec3(3.5f, 0, 0));  // the hard bound
  w.move({-1, 0});
  EXPECT_EQ(w.at(), tv::Vec3(-1, 0, 0));  // the grab offset holds through the clamp
}

TEST(ScrollView, APressOutsideTheViewportDoesNothing) {
  ScrollWorld w;
  w.down({2.5f, 0});  // left of nothing, right of the viewport's edge
  w.move({0, 0});
  w.up();
  w.frames(3);
  EXPECT_FALSE(w.view->hold);
  EXPECT_FALSE(w.view->moveAddControl);
  EXPECT_EQ(w.at(), tv::Vec3(0, 0, 0));
}

TEST(ScrollView, TheViewportEdgeIsOutside) {
  ScrollWorld w;
  EXPECT_TRUE(w.view->InBound({1.984375f, 0.984375f, 55}));
  EXPECT_FALSE(w.view->InBound({2, 0, 0}));
  EXPECT_FALSE(w.view->InBound({0, -1, 0}));
}

TEST(ScrollView, CoastingRuns917StepsAndTravelsElevenTimesTheLastMove) {
  // Content far wider than the viewport, so coasting never meets a bound.
  ScrollWorld w({200, 2});
  w.down({0, 0});
  w.move({0.25f, 0});
  w.move({0.5f, 0});
  const float before = w.at().x;
  w.upAt({0.75f, 0});
  // The first step runs on the release frame with the whole last-frame delta.
  EXPECT_FLOAT_EQ(w.at().x, before + 0.25f);
  int steps = 0;
  while (w.coasting() && steps < 2000) {
    ++steps;
    w.frame();
  }
  EXPECT_EQ(steps, 917);
  EXPECT_NEAR(w.at().x - before, 11 * 0.25f, 1e-4f);
  EXPECT_FALSE(w.springing());
}

TEST(ScrollView, ReleasingWithoutMovementCoastsWithZeroForce) {
  ScrollWorld w;
  w.down({0, 0});
  w.move({1, 0});
  w.up();
  EXPECT_TRUE(w.coasting());
  w.frames(20);
  EXPECT_EQ(w.at(), tv::Vec3(1, 0, 0));
  EXPECT_FALSE(w.springing());
}

TEST(ScrollView, CoastingIntoTheHardBoundStopsAndSpringsBack) {
  ScrollWorld w;
  w.down({0, 0});
  w.move({2, 0});
  w.move({3.25f, 0});
  w.upAt({4.25f, 0});  // one unit in the release frame
  EXPECT_EQ(w.at(), tv::Vec3(3.5f, 0, 0));
  w.frame();
  EXPECT_FALSE(w.coasting());
  EXPECT_TRUE(w.springing());
  const float gap = w.at().x - 3.0f;
  w.frame();
  EXPECT_NEAR(w.at().x - 3.0f, gap * (1 - InputWorld::kDt * 0.1f), 1e-6f);
  // The pull stalls some 7e-5 short of 3 in single precision; it then lands and ends.
  int frames = 0;
  while (w.springing() && frames < 60 * 600) {
    w.frame();
    ++frames;
  }
  EXPECT_EQ(w.at().x, 3.0f);
  EXPECT_GT(frames, 60 * 60);
  EXPECT_LT(frames, 60 * 120);
}

TEST(ScrollView, AFlickPastTheEndFromTheRestingEdgeSpringsBack) {
  ScrollWorld w;
  w.down({0, 0});
  w.move({3, 0});  // the content rests exactly on its end
  w.move({3, 0});
  w.upAt({4, 0});  // the whole flick arrives with the release
  EXPECT_NEAR(w.at().x, 3.5f, 0.01f);
  EXPECT_TRUE(w.springing());
  w.frames(60 * 60);
  EXPECT_LT(w.at().x, 3.01f);
}

TEST(ScrollView, ReleasingStillPastTheEndSpringsBackByTheFrameTimeFactor) {
  ScrollWorld w;
  w.down({0, 0});
  w.move({3.5f, 0});
  w.move({3.5f, 0});
  w.up();
  EXPECT_TRUE(w.coasting());
  EXPECT_TRUE(w.springing());
  // Coasting places the content after the spring-back's first step: the pull starts with
  // the next frame.
  EXPECT_EQ(w.at(), tv::Vec3(3.5f, 0, 0));
  float x = 3.5f;
  for (int i = 0; i < 600; ++i) {
    w.frame();
    x = tv::lerp(x, 3.0f, InputWorld::kDt * 0.1f);
  }
  EXPECT_FLOAT_EQ(w.at().x, x);
  // About 0.17 % of the gap per frame.
  EXPECT_NEAR(w.at().x - 3.0f, 0.5f * std::pow(1 - 1.0f / 600, 600.0f), 1e-4f);
}

TEST(ScrollView, PinnedAxesNeverLeaveTheirStart) {
  ScrollWorld w({10, 6});  // taller than the viewport too, so y could move
  w.view->vertical = false;
  w.down({0, 0});
  w.move({1, 1.5f});
  EXPECT_EQ(w.at(), tv::Vec3(1, 0, 0));
  w.move({4, 3});
  w.move({5, 4});
  w.up();
  for (int i = 0; i < 300; ++i) {
    w.frame();
    ASSERT_EQ(w.at().y, 0.0f) << "frame " << i;
  }
  EXPECT_LT(w.at().x, 3.5f);  // springing back along x only

  ScrollWorld h({10, 6});
  h.view->horizontal = false;
  h.down({0, 0});
  h.move({1, 0.5f});
  EXPECT_EQ(h.at(), tv::Vec3(0, 0.5f, 0));
  h.upAt({1.5f, 1});  // coasts up into the hard bound
  for (int i = 0; i < 300; ++i) {
    h.frame();
    ASSERT_EQ(h.at().x, 0.0f) << "frame " << i;
  }
  EXPECT_FLOAT_EQ(h.at().y, 2.0f);
}

TEST(ScrollView, AChangeOfTouchesRegrabsWithoutAJump) {
  ScrollWorld w;
  auto& in = w.world.input();
  in.touchCount = 1;
  w.down({0, 0});
  w.move({1, 0});
  EXPECT_EQ(w.at(), tv::Vec3(1, 0, 0));
  // A second finger: the primary pointer is reported elsewhere, the content stays.
  in.touchCount = 2;
  w.move({-1.5f, 0.5f});
  EXPECT_EQ(w.view->touchCount, 2);
  EXPECT_EQ(w.at(), tv::Vec3(1, 0, 0));
  w.move({-1, 0.5f});
  EXPECT_EQ(w.at(), tv::Vec3(1.5f, 0, 0));
}

TEST(ScrollView, AGrabStopsCoastingAndSpringBack) {
  ScrollWorld w;
  w.down({0, 0});
  w.move({3, 0});
  w.move({3.5f, 0});
  w.up();
  ASSERT_TRUE(w.coasting());
  ASSERT_TRUE(w.springing());
  const tv::Vec3 where = w.at();
  w.down({1, 0});
  EXPECT_FALSE(w.coasting());
  EXPECT_FALSE(w.springing());
  w.frames(5);
  EXPECT_EQ(w.at(), where);
}

TEST(ScrollView, InteruptEndsTheDragAndTheContentCoastsOn) {
  ScrollWorld w({200, 2});
  w.down({0, 0});
  w.move({0.25f, 0});
  w.view->Interupt();
  w.move({0.5f, 0});
  EXPECT_FALSE(w.view->hold);
  EXPECT_FALSE(w.view->holdScroll);
  // No drag step in that frame; coasting pushes by the frame's whole delta instead.
  EXPECT_FLOAT_EQ(w.at().x, 0.5f);
  EXPECT_TRUE(w.coasting());
  w.move({-3, 0});
  EXPECT_GT(w.at().x, 0.5f);  // no longer follows the pointer
}

TEST(ScrollView, InteruptWithoutADragChangesNothing) {
  ScrollWorld w;
  w.view->Interupt();
  w.move({1, 0});
  w.frames(3);
  EXPECT_FALSE(w.view->moveAddControl);
  EXPECT_EQ(w.at(), tv::Vec3(0, 0, 0));
}

TEST(ScrollView, AClosedConditionSkipsFramesAndThenSeesTheWholeMovement) {
  ScrollWorld w({200, 2});
  w.down({0, 0});
  bool open = false;
  w.view->condition = [&] { return open; };
  w.move({0.5f, 0});
  w.move({1, 0});
  EXPECT_EQ(w.at(), tv::Vec3(0, 0, 0));
  EXPECT_EQ(w.view->oldPosition, tv::Vec3(0, 0, -10));
  open = true;
  w.upAt({1, 0});
  // The release frame's force is the one unit moved since the last processed frame.
  EXPECT_FLOAT_EQ(w.at().x, 1.0f);
}

TEST(ScrollView, WithoutItsSceneReferencesItStaysIdle) {
  InputWorld w;
  tv::setLogQuiet(true);
  tv::clearLoggedLines();
  auto* view = w.world.createObject("list")->addComponent<ScrollView>();
  w.down({0, 0});
  w.move({1, 0});
  w.up();
  view->MoveAdd({1, 0, 0});
  view->SetPositionObjectMove({1, 0, 0});
  tv::setLogQuiet(false);
  EXPECT_FALSE(view->hold);
  EXPECT_FALSE(view->moveAddControl);
  int reports = 0;
  for (const std::string& line : tv::loggedLines())
    reports += line.find("ScrollView") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace tarvik
