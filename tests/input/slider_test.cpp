#include "input/slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_world.h"
#include "platform/core/log.h"

namespace tarvik {
namespace {

using testing::InputWorld;

// A horizontal slider at (2, 1): a bar 4 wide and half a unit high, a handle half a unit
// square. The handle travels between local x -1.75 and 1.75, world x 0.25 and 3.75. The bar
// lies behind the handle, so where both are under the finger the handle is found first.
class SliderWorld : public InputWorld {
 public:
  Slider* slider = nullptr;
  tv::GameObject* handle = nullptr;
  std::vector<float> heard;

  explicit SliderWorld(DirectionSlider direction = DirectionSlider::horizontal,
                       float maxValue = 1.0f, float step = 0.1f) {
    tv::GameObject* root = world.createObject("brushSize");
    root->transform().setPosition({2, 1, 0});
    const bool across = direction == DirectionSlider::horizontal;
    auto* bar = addBox("bar", {0, 0, 0.5f}, across ? tv::Vec2{4, 0.5f} : tv::Vec2{0.5f, 4},
                       &root->transform());
    auto* knob = addBox("handle", {0.5f, 0.3f, 0}, {0.5f, 0.5f}, &root->transform());
    handle = &knob->gameObject();
    slider = root->addComponent<Slider>();
    slider->cameraView = camera;
    slider->handleBox = knob;
    slider->backgroundBox = bar;
    slider->directionSlider = direction;
    slider->maxValue = maxValue;
    slider->step = step;
    slider->onChange = [this](float v) { heard.push_back(v); };
    frame();  // start
    heard.clear();
  }

  tv::Vec3 knob() const { return handle->transform().localPosition(); }
};

TEST(Slider, StartsAtZeroWithTheCrossAxisAtZero) {
  SliderWorld w;
  EXPECT_EQ(w.slider->Value(), 0.0f);
  // The first placement happens before the rest position is known.
  EXPECT_EQ(w.knob(), tv::Vec3(-1.75f, 0, 0));
  EXPECT_EQ(w.slider->startPosition, tv::Vec3(-1.75f, 0, 0));
  EXPECT_FLOAT_EQ(w.slider->minX(), -1.75f);
  EXPECT_FLOAT_EQ(w.slider->maxX(), 1.75f);
  EXPECT_FLOAT_EQ(w.slider->minY(), -0.0f);
  EXPECT_FLOAT_EQ(w.slider->maxY(), 0.0f);
}

TEST(Slider, ElevenValuesAndElevenPositions) {
  SliderWorld w;
  for (int k = 0; k <= 10; ++k) {
    // Anything within half a step lands on the same value.
    for (float nudge : {-0.04f, 0.0f, 0.04f}) {
      const float v = 0.1f * static_cast<float>(k) + nudge;
      if (v < 0.0f) continue;
      w.slider->SetValue(v);
      EXPECT_FLOAT_EQ(w.slider->Value(), 0.1f * static_cast<float>(k)) << "v " << v;
      EXPECT_NEAR(w.knob().x, -1.75f + 3.5f * 0.1f * static_cast<float>(k), 1e-5f) << "v " << v;
      EXPECT_EQ(w.knob().y, 0.0f);
      EXPECT_EQ(w.knob().z, 0.0f);
    }
  }
}

struct SnapCase {
  float maxValue, step, assigned, value, knobX;
};

class SliderSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(SliderSnap, AssignmentSnapsAndPlaces) {
  const SnapCase& c = GetParam();
  SliderWorld w(DirectionSlider::horizontal, c.maxValue, c.step);
  w.slider->SetValue(c.assigned);
  EXPECT_FLOAT_EQ(w.slider->Value(), c.value);
  EXPECT_NEAR(w.knob().x, c.knobX, 1e-5f);
  ASSERT_EQ(w.heard.size(), 1u);
  EXPECT_FLOAT_EQ(w.heard[0], c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, SliderSnap,
                         ::testing::Values(
                             // Halves go to the even neighbour.
                             SnapCase{1, 0.25f, 0.125f, 0.0f, -1.75f},
                             SnapCase{1, 0.25f, 0.375f, 0.5f, 0.0f},
                             SnapCase{1, 0.25f, 0.625f, 0.5f, 0.0f},
                             // Only the upper end is clamped by an assignment.
                             SnapCase{1, 0.1f, 7.0f, 1.0f, 1.75f},
                             SnapCase{1, 0.1f, -0.34f, -0.3f, -2.8f},
                             // A maximum that is no multiple of the step snaps beyond it.
                             SnapCase{1, 0.6f, 1.0f, 1.2f, 2.45f},
                             // A larger range spreads over the same travel.
                             SnapCase{4, 1.0f, 2.6f, 3.0f, 0.875f}));

TEST(Slider, EveryAssignmentIsHeardEvenWithoutChange) {
  SliderWorld w;
  w.slider->SetValue(0.5f);
  w.slider->SetValue(0.5f);
  EXPECT_EQ(w.heard, (std::vector<float>{0.5f, 0.5f}));
}

TEST(Slider, DraggingTheHandleKeepsItsDistanceToTheFinger) {
  SliderWorld w;
  // The handle's centre is at world (0.25, 1); grab it a little to the right.
  w.down({0.375f, 1.125f});
  EXPECT_TRUE(w.slider->holdHandle);
  EXPECT_FLOAT_EQ(w.slider->Value(), 0.0f);
  w.move({1.375f, 1.125f});  // one unit along: 1 / 3.5 of the range
  EXPECT_FLOAT_EQ(w.slider->Value(), 0.3f);
  EXPECT_NEAR(w.knob().x, -0.7f, 1e-5f);
  EXPECT_EQ(w.knob().y, 0.0f);
  w.move({1.375f, 3.0f});  // the cross-axis of the finger does not matter
  EXPECT_FLOAT_EQ(w.slider->Value(), 0.3f);
  // Heard once in every frame of the hold.
  EXPECT_EQ(w.heard.size(), 3u);
  w.up();
  EXPECT_FALSE(w.slider->holdHandle);
  w.move({3, 1});
  EXPECT_FLOAT_EQ(w.slider->Value(), 0.3f);
}

TEST(Slider, DraggingBeyondTheEndsClamps) {
  SliderWorld w;
  w.down({0.25f, 1});
  w.move({7, 1});
  EXPECT_FLOAT_EQ(w.slider->Value(), 1.0f);
  EXPECT_FLOAT_EQ(w.knob().x, 1.75f);
  w.move({-7, 1});
  EXPECT_FLOAT_EQ(w.slider->Value(), 0.0f);
  EXPECT_FLOAT_EQ(w.knob().x, -1.75f);
}

TEST(Slider, APressOnTheBarJumpsTheHandleThere) {
  SliderWorld w;
  w.down({3, 1.125f});  // local x 1: (1 + 1.75) / 3.5 = 0.786
  EXPECT_FLOAT_EQ(w.slider->Value(), 0.8f);
  EXPECT_NEAR(w.knob().x, 1.05f, 1e-5f);
  ASSERT_EQ(w.heard.size(), 1u);
  EXPECT_FLOAT_EQ(w.heard[0], 0.8f);
}

TEST(Slider, APressOutsideBothBoxesDoesNothing) {
  SliderWorld w;
  w.down({2, 3});
  w.move({3, 1});
  w.up();
  EXPECT_FALSE(w.slider->holdHandle);
  EXPECT_TRUE(w.heard.empty());
  EXPECT_EQ(w.knob(), tv::Vec3(-1.75f, 0, 0));
}

TEST(Slider, BoxesNearerThanThePointerAreNotBelowIt) {
  SliderWorld w;
  // Boxes nearer than the pointer's depth are not "below" it.
  w.camera->transform().setPosition({0, 0, 5});
  w.down({3, 1.125f});
  EXPECT_FALSE(w.slider->holdHandle);
  EXPECT_TRUE(w.heard.empty());
}

TEST(Slider, AVerticalSliderMovesAlongY) {
  SliderWorld w(DirectionSlider::vertical);
  // Handle rests at local (0, -1.75); the slider's object is at (2, 1).
  EXPECT_EQ(w.knob(), tv::Vec3(0, -1.75f, 0));
  w.down({2, 2});  // local y 1 on the bar
  EXPECT_FLOAT_EQ(w.slider->Value(), 0.8f);
  EXPECT_NEAR(w.knob().y, 1.05f, 1e-5f);
  EXPECT_EQ(w.knob().x, 0.0f);
  EXPECT_FLOAT_EQ(w.slider->GetValueFromPosition({9, 0, 0}), 0.5f);
  EXPECT_EQ(w.slider->GetPositionHandle({3, 4, 5}), tv::Vec3(0, 4, 5));
}

TEST(Slider, WithoutItsBoxesTheValueIsStillHeard) {
  InputWorld w;
  tv::setLogQuiet(true);
  auto* slider = w.world.createObject("brushSize")->addComponent<Slider>();
  std::vector<float> heard;
  slider->onChange = [&](float v) { heard.push_back(v); };
  w.down({0, 0});
  slider->SetValue(0.43f);
  tv::setLogQuiet(false);
  EXPECT_EQ(heard, (std::vector<float>{0.0f, 0.4f}));
}

}  // namespace
}  // namespace tarvik
