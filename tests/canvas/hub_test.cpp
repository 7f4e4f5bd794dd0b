// The hub's editing commands: lock, flips, duplicate, delete, and the steps they record.
#include <gtest/gtest.h>

#include "canvas_world.h"

namespace tarvik::testing {
namespace {

// Runs the hub's editing commands on a canvas and checks what each leaves behind in the selection,
// the active tool, the layer and the history. Most tests take the step count first and compare it
// afterwards, since whether a command records a step is part of its contract: locking doesn't,
// while duplicating, deleting and creating a layer add one each. A lock shows in three places, the
// layer's Image, the control's tool and the button's sprite, and a second LockLayer must reset
// them together.
TEST_F(CanvasTest, LockTwiceLeavesTheLayerUnlocked) {
  tv::GameObject* layer = canvas->layer(50, 50);
  const size_t steps = canvas->steps();
  canvas->manager->LockLayer();
  EXPECT_EQ(layer->getComponent<Image>()->tool, Tool::lockLayer);
  EXPECT_EQ(canvas->control->tool(), Tool::lockLayer);
  EXPECT_EQ(canvas->lockButton->getComponent<tv::SpriteRenderer>()->sprite(), canvas->lockedLook);
  canvas->manager->LockLayer();
  EXPECT_EQ(layer->getComponent<Image>()->tool, Tool::autoSelect);
  EXPECT_EQ(canvas->control->tool(), Tool::autoSelect);
  EXPECT_EQ(canvas->lockButton->getComponent<tv::SpriteRenderer>()->sprite(), canvas->unlockedLook);
  EXPECT_EQ(canvas->steps(), steps);
}

TEST_F(CanvasTest, CommandsOnTheSelectionDoNothingWithoutOne) {
  canvas->layer(50, 50);
  canvas->control->SetItemControl(nullptr);
  const size_t steps = canvas->steps();
  // The pool size is checked besides the steps, to catch a layer that was made but not recorded.
  const size_t pooled = canvas->factory->listLayer.size();
  canvas->manager->LockLayer();
  canvas->manager->FlipX();
  canvas->manager->FlipY();
  canvas->manager->DuplicateLayer();
  // Without a selection LockLayer must not switch the tool either, or the canvas would be locked
  // with no layer to unlock.
  EXPECT_EQ(canvas->control->tool(), Tool::autoSelect);
  EXPECT_EQ(canvas->steps(), steps);
  EXPECT_EQ(canvas->factory->listLayer.size(), pooled);
}

// A flip negates one axis and keeps its size, and the two add up: (2, 3) becomes (-2, 3), then
// (-2, -3).
TEST_F(CanvasTest, FlipsMirrorTheSelection) {
  tv::GameObject* layer = canvas->layer(50, 50);
  layer->transform().setLocalScale({2, 3, 1});
  canvas->manager->FlipX();
  EXPECT_TRUE(layer->transform().localScale() == (tv::Vec3{-2, 3, 1}));
  canvas->manager->FlipY();
  EXPECT_TRUE(layer->transform().localScale() == (tv::Vec3{-2, -3, 1}));
}

TEST_F(CanvasTest, DuplicatesStepOffFromTheLayerSelectedWhenEachWasMade) {
  tv::GameObject* source = canvas->layer(120, 60);
  source->transform().setPosition({1, 1, -1});
  source->transform().setLocalScale({-2, 0.5f, 1});
  source->transform().setRotationZ(30);
  // A partial alpha of 200 shows that the copy takes the exact mask values, not just erased or not
  // erased.
  source->getComponent<Image>()->mask()->setPixel32(4, 4, {255, 255, 255, 200});
  const size_t steps = canvas->steps();

  canvas->manager->DuplicateLayer();
  tv::GameObject* first = canvas->control->ItemControl();
  ASSERT_NE(first, source);
  canvas->manager->DuplicateLayer();
  tv::GameObject* second = canvas->control->ItemControl();
  ASSERT_NE(second, first);

  EXPECT_EQ(canvas->steps(), steps + 2);
  // Each duplicate is set off by 0.3 on both axes from the layer selected at the time: 1 to 1.3,
  // then 1.3 to 1.6. The first copy is at depth 0 because selecting the second put it back.
  EXPECT_TRUE(first->transform().position() == (tv::Vec3{1.3f, 1.3f, 0}));
  EXPECT_TRUE(second->transform().position() == (tv::Vec3{1.6f, 1.6f, -1}));
  EXPECT_TRUE(second->transform().localScale() == (tv::Vec3{-2, 0.5f, 1}));
  EXPECT_NEAR(second->transform().rotationZ(), 30, 1e-4);
  EXPECT_EQ(second->getComponent<tv::SpriteRenderer>()->sprite()->texture(),
            source->getComponent<tv::SpriteRenderer>()->sprite()->texture());
  // The copy starts with the source's erasures, in a mask of its own.
  const tv::TexturePtr mask = second->getComponent<Image>()->mask();
  EXPECT_EQ(mask->getPixel32(4, 4).a, 200);
  mask->setPixel32(8, 8, {255, 255, 255, 255});
  EXPECT_EQ(source->getComponent<Image>()->mask()->getPixel32(8, 8).a, 0);
}

TEST_F(CanvasTest, DuplicatingTheBackgroundGivesACopyAtScaleOne) {
  tv::Transform& bg = canvas->mainBG->transform();
  bg.setLocalScale({0.9f, 0.9f, 0.9f});
  bg.setRotationZ(20);
  canvas->control->SetItemControl(canvas->mainBG);
  canvas->manager->DuplicateLayer();
  tv::GameObject* copy = canvas->control->ItemControl();
  ASSERT_NE(copy, canvas->mainBG);
  EXPECT_EQ(copy->transform().parent(), &bg);
  // The copy is a child of the background and already takes on its 0.9. Keeping that as its local
  // scale would shrink it twice, to 0.81.
  EXPECT_TRUE(copy->transform().localScale() == tv::Vec3::one());
  EXPECT_NEAR(copy->transform().rotationZ(), 20, 1e-4);
  // The offset runs along the world axes: both coordinates go from -6 to -5.7 in spite of the 20
  // degree turn.
  EXPECT_NEAR(copy->transform().position().x, -5.7f, 1e-5);
  EXPECT_NEAR(copy->transform().position().y, -5.7f, 1e-5);
}

// Unlike the flips and the duplicate, deleting records a step even when there is nothing to
// remove.
TEST_F(CanvasTest, DeleteRecordsAStepEvenWithNothingSelected) {
  const size_t steps = canvas->steps();
  canvas->manager->DeleteImage();
  EXPECT_EQ(canvas->steps(), steps + 1);
}

TEST_F(CanvasTest, CommandsEndTheLockedToolWithoutUnlockingTheLayer) {
  tv::GameObject* layer = canvas->layer(50, 50);
  canvas->manager->LockLayer();
  canvas->manager->ReDo();  // at the newest step: only ends the tool
  EXPECT_EQ(canvas->control->tool(), Tool::autoSelect);
  EXPECT_TRUE(layer->activeSelf());
  // The control's tool and the layer's own lock are separate states, so the layer stays locked
  // after the tool has ended.
  EXPECT_EQ(layer->getComponent<Image>()->tool, Tool::lockLayer);
}

// CreateNewLayer records its own step, holding the background and the new layer, so a caller that
// saved again would add a second one.
TEST_F(CanvasTest, NewLayerRecordsOneStep) {
  const size_t steps = canvas->steps();
  canvas->manager->CreateNewLayer(opaque(10, 10));
  EXPECT_EQ(canvas->steps(), steps + 1);
  EXPECT_EQ(canvas->history->listSave.back().size(), 2u);
}

}  // namespace
}  // namespace tarvik::testing
