// Selection by touch, dragging, the canvas bound, locking, re-anchoring and deleting.
#include <gtest/gtest.h>

#include "canvas_world.h"

namespace tarvik::testing {
namespace {

// Creation leaves a layer selected, with a place and a timer of its own. The helper moves it and
// then deselects it, so tests start with the layer at depth 0 and must select it themselves.
class SelectionTest : public CanvasTest {
 protected:
  // A 2 x 2 layer at p, then nothing selected.
  tv::GameObject* placed(tv::Vec2 p) {
    tv::GameObject* go = canvas->layer(200, 200);
    go->transform().setPosition({p.x, p.y, -1});
    canvas->control->SetItemControl(nullptr);
    canvas->frame();
    return go;
  }
  bool frameShown() const { return canvas->border->gameObject().activeSelf(); }
};

// The two waits, 2.4 and then 0.2 seconds, bracket the 2.5 second limit. Selecting and turning off
// only change depth, frame and buttons, so the number of recorded steps stays the same.
TEST_F(SelectionTest, TapSelectsAndTheSelectionTurnsOffAfterTwoAndAHalfSeconds) {
  tv::GameObject* layer = placed({2, 2});
  const size_t steps = canvas->steps();
  canvas->tap({2.5f, 2});
  EXPECT_EQ(canvas->control->ItemControl(), layer);
  EXPECT_EQ(CanvasWorld::depth(layer), -1);
  EXPECT_TRUE(frameShown());
  EXPECT_TRUE(canvas->deleteLayer->activeSelf());
  EXPECT_TRUE(canvas->buttonHandleLayer->activeSelf());

  canvas->waitSeconds(2.4f);
  EXPECT_EQ(canvas->control->ItemControl(), layer);
  canvas->waitSeconds(0.2f);
  EXPECT_EQ(canvas->control->ItemControl(), nullptr);
  EXPECT_EQ(CanvasWorld::depth(layer), 0);
  EXPECT_FALSE(frameShown());
  // The hidden frame is also parked at depth -100, away from the depths -1 to 1 used by the layers
  // and the background.
  EXPECT_TRUE(canvas->border->transform().position() == (tv::Vec3{0, 0, -100}));
  EXPECT_FALSE(canvas->deleteLayer->activeSelf());
  EXPECT_FALSE(canvas->buttonHandleLayer->activeSelf());
  EXPECT_EQ(canvas->steps(), steps);
}

TEST_F(SelectionTest, DragKeepsTheGripAndRecordsOneStep) {
  tv::GameObject* layer = placed({-2, 0});
  const size_t steps = canvas->steps();
  // Grip 0.5 right of and 0.25 above the centre.
  canvas->down({-1.5f, 0.25f});
  canvas->move({-0.5f, 0.75f});
  // The grip (0.5, 0.25) is taken off the pointer: (-0.5, 0.75) gives a centre of (-1, 0.5). The
  // depth stays at the selected -1.
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{-1, 0.5f, -1}));
  canvas->move({0.5f, 0.25f});
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{0, 0, -1}));
  // Moves alone record nothing; the step is written on release.
  EXPECT_EQ(canvas->steps(), steps);
  canvas->up();
  EXPECT_EQ(canvas->steps(), steps + 1);
  // The recorded step holds the layer where it was dropped.
  EXPECT_TRUE(canvas->history->listSave.back()[1].Position == (tv::Vec3{0, 0, -1}));
  canvas->waitSeconds(2.6f);
  EXPECT_EQ(canvas->control->ItemControl(), nullptr);
}

// The step depends on where the drag ends compared with where it began, not on whether the layer
// moved in between.
TEST_F(SelectionTest, DragThatEndsWhereItStartedRecordsNothing) {
  placed({0, 0});
  const size_t steps = canvas->steps();
  canvas->down({0, 0});
  canvas->move({1, 1});
  canvas->move({0, 0});
  canvas->up();
  EXPECT_EQ(canvas->steps(), steps);
}

TEST_F(SelectionTest, PressOnEmptyCanvasDragsTheSelection) {
  tv::GameObject* layer = placed({-3, 3});
  // The helper leaves nothing selected, so this tap is needed: a press that hits no layer drags
  // whatever is selected at that moment.
  canvas->tap({-3, 3});
  ASSERT_EQ(canvas->control->ItemControl(), layer);
  canvas->drag({4, -4}, {5, -2});
  EXPECT_EQ(canvas->control->ItemControl(), layer);
  // The press at (4, -4) is well clear of the layer, so only the pointer's motion counts: (1, 2)
  // added to (-3, 3) gives (-2, 5).
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{-2, 5, -1}));
}

// The box is tested at the press only. Once a drag has begun, its moves are followed past the
// edge.
TEST_F(SelectionTest, DragGoesOnOutsideTheCanvasBox) {
  tv::GameObject* layer = placed({6, 0});
  canvas->down({6, 0});
  canvas->move({7.5f, 0});  // the box ends at 7
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{7.5f, 0, -1}));
  canvas->up();
}

TEST_F(SelectionTest, PressesOutsideOrOnTheCanvasBoxStartNothing) {
  // The box spans -7 .. 7; its edge counts as outside.
  const tv::Vec2 presses[] = {{7, 0}, {-7, 0}, {0, 7}, {0, -7}, {7.5f, 1}};
  for (tv::Vec2 p : presses) {
    SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
    // Each press gets a new world, because the wait at the end of the loop body clears the
    // selection and the layers would pile up.
    canvas = std::make_unique<CanvasWorld>();
    // A layer under the press point, which a press inside the box would pick.
    tv::GameObject* under = canvas->layer(200, 200);
    under->transform().setPosition({p.x, p.y, -1});
    // Created last, so this one is selected and stands at the origin. If the press were accepted,
    // either the layer under it would be picked or this one would move by (-1, -1).
    tv::GameObject* selected = canvas->layer(100, 100);
    canvas->down(p);
    canvas->move(p + tv::Vec2{-1, -1});
    canvas->up();
    EXPECT_EQ(canvas->control->ItemControl(), selected);
    EXPECT_TRUE(selected->transform().position() == (tv::Vec3{0, 0, -1}));
    // The timer started at creation keeps running.
    canvas->waitSeconds(2.5f);
    EXPECT_EQ(canvas->control->ItemControl(), nullptr);
  }
}

// 6.96875 is 7 - 1/32, just inside the box and exact in binary, so the resulting position can be
// compared without a tolerance.
TEST_F(SelectionTest, PressInsideNextToTheEdgeStarts) {
  tv::GameObject* layer = canvas->layer(100, 100);
  canvas->drag({6.96875f, 0}, {5.96875f, 0});
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{-1, 0, -1}));
}

// The lock is stored on the layer's Image and becomes the control's tool when the layer is
// selected. A locked layer can thus be picked, and it comes forward to -1, but no drag moves it.
TEST_F(SelectionTest, LockedLayerIsSelectedButNeverMoves) {
  tv::GameObject* locked = placed({-2, 0});
  tv::GameObject* free = placed({2, 0});
  locked->getComponent<Image>()->tool = Tool::lockLayer;

  canvas->drag({-2, 0}, {-2, 3});
  EXPECT_EQ(canvas->control->ItemControl(), locked);
  EXPECT_EQ(canvas->control->tool(), Tool::lockLayer);
  EXPECT_EQ(canvas->lockButton->getComponent<tv::SpriteRenderer>()->sprite(), canvas->lockedLook);
  EXPECT_TRUE(locked->transform().position() == (tv::Vec3{-2, 0, -1}));
  // A later drag from empty canvas does not move it either.
  canvas->drag({-3.5f, -3.5f}, {-2.5f, -2.5f});
  EXPECT_TRUE(locked->transform().position() == (tv::Vec3{-2, 0, -1}));

  // An unlocked layer pressed now is selected and moves in the same press.
  canvas->down({2, 0});
  EXPECT_EQ(canvas->control->ItemControl(), free);
  EXPECT_EQ(canvas->control->tool(), Tool::autoSelect);
  EXPECT_EQ(canvas->lockButton->getComponent<tv::SpriteRenderer>()->sprite(), canvas->unlockedLook);
  canvas->move({3, 1});
  canvas->up();
  EXPECT_TRUE(free->transform().position() == (tv::Vec3{3, 1, -1}));
  EXPECT_EQ(CanvasWorld::depth(locked), 0);
}

// When the number of touches changes, the grip is taken again from the current pointer and layer.
// At (-3, 2) with the layer at (1, 0) it becomes (-4, 2), so the next move to (-2, 3) puts the
// layer at (2, 1).
TEST_F(SelectionTest, SecondTouchReanchorsWithoutAJump) {
  tv::GameObject* layer = placed({0, 0});
  auto& in = canvas->world.input();
  in.touchCount = 1;
  canvas->down({0.5f, 0});
  canvas->move({1.5f, 0});
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{1, 0, -1}));
  // A second finger lands and the platform's primary pointer jumps to another place.
  in.touchCount = 2;
  canvas->move({-3, 2});
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{1, 0, -1}));
  canvas->move({-2, 3});
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{2, 1, -1}));
  const size_t steps = canvas->steps();
  in.touchCount = 0;
  // Lifting all fingers also changes the touch count, yet the motion made since the second touch
  // is still recorded as one step.
  canvas->up();
  EXPECT_EQ(canvas->steps(), steps + 1);
}

// Re-anchoring also resets the place the release compares with. Here that is (1, 0), where the
// layer stays, so no step is added although the layer started at (0, 0).
TEST_F(SelectionTest, StepOnlyForMotionAfterTheLastReanchoring) {
  tv::GameObject* layer = placed({0, 0});
  auto& in = canvas->world.input();
  in.touchCount = 1;
  canvas->down({0, 0});
  canvas->move({1, 0});
  in.touchCount = 2;
  canvas->move({1, 0});  // re-anchored at the moved place; no motion after it
  const size_t steps = canvas->steps();
  in.touchCount = 0;
  canvas->up();
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{1, 0, -1}));
  EXPECT_EQ(canvas->steps(), steps);
}

// The pointer is already down before the layer exists, so MoveItem starts the drag without a
// press. No grip offset is kept: the centre goes right to the pointer, although that began 3 units
// to the right of the layer.
TEST_F(SelectionTest, NewLayerDraggedFromTheLibraryFollowsThePointerExactly) {
  auto& in = canvas->world.input();
  in.pointer = CanvasWorld::screenOf({3, -2});
  in.pointerHeld = true;
  in.touchCount = 1;
  tv::GameObject* layer = canvas->manager->CreateNewLayer(opaque(300, 100));
  canvas->control->MoveItem(layer);
  canvas->move({3, -2});
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{3, -2, -1}));
  canvas->move({1, 1});
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{1, 1, -1}));
  // Counted only now, so that the step recorded by the creation is not mistaken for the one made
  // by the release.
  const size_t steps = canvas->steps();
  canvas->up();
  EXPECT_EQ(canvas->steps(), steps + 1);
}

// The background does not come forward when selected, since at -1 it would stand in front of its
// own layers at 0. Its children move with it: the drag by (1, 1) takes the layer from (-6, -4) to
// (-5, -3).
TEST_F(SelectionTest, SelectedBackgroundKeepsItsDepthAndDragsTheComposition) {
  tv::GameObject* layer = placed({-6, -4});
  canvas->tap({-6.5f, -6.5f});  // on the background, clear of the layer
  ASSERT_EQ(canvas->control->ItemControl(), canvas->mainBG);
  EXPECT_EQ(CanvasWorld::depth(canvas->mainBG), 1);
  EXPECT_FALSE(canvas->deleteLayer->activeSelf());
  EXPECT_TRUE(canvas->buttonHandleLayer->activeSelf());
  canvas->drag({-6.5f, -6.5f}, {-5.5f, -5.5f});
  EXPECT_TRUE(canvas->mainBG->transform().position() == (tv::Vec3{-5, -5, 1}));
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{-5, -3, 0}));
}

// A picture from the picker can become the selection while a finger drags another layer: the
// drag's grip was taken on that other layer (its place and depth), so the drag ends there
// instead of carrying the new selection off to the old one's grip and depth.
TEST_F(SelectionTest, ASelectionMadeDuringADragIsNotMovedByIt) {
  placed({-6, -4});
  canvas->tap({-6.5f, -6.5f});
  ASSERT_EQ(canvas->control->ItemControl(), canvas->mainBG);
  canvas->down({-6.5f, -6.5f});
  canvas->manager->OnImportLayer(opaque(300, 100));
  tv::GameObject* arrived = canvas->control->ItemControl();
  ASSERT_NE(arrived, canvas->mainBG);
  // Places and step count are taken after the import, so the checks cover only what the rest of
  // the drag does.
  const tv::Vec3 at = arrived->transform().position();
  const tv::Vec3 background = canvas->mainBG->transform().position();
  const size_t steps = canvas->steps();
  canvas->move({-4, -5});
  canvas->move({-3, -2});
  canvas->up();
  EXPECT_TRUE(arrived->transform().position() == at);
  EXPECT_EQ(CanvasWorld::depth(arrived), -1);
  EXPECT_TRUE(canvas->mainBG->transform().position() == background);
  EXPECT_EQ(canvas->steps(), steps);
}

TEST_F(SelectionTest, OverlappingLayersPickTheOneDrawnOnTop) {
  tv::GameObject* below = placed({0, 0});
  tv::GameObject* above = placed({0.5f, 0});
  canvas->tap({0.2f, 0});
  EXPECT_EQ(canvas->control->ItemControl(), above);
  // Once selected, the lower one stands in front (depth -1) and wins the overlap.
  canvas->tap({-0.8f, 0});
  ASSERT_EQ(canvas->control->ItemControl(), below);
  canvas->tap({0.2f, 0});
  EXPECT_EQ(canvas->control->ItemControl(), below);
}

// Being handed out again by the pool shows that the deleted layer is free for reuse, not
// destroyed.
TEST_F(SelectionTest, DeleteHidesDetachesAndFreesTheLayer) {
  tv::GameObject* layer = canvas->layer(100, 100);
  canvas->control->DeleteImage();
  EXPECT_FALSE(layer->activeSelf());
  EXPECT_EQ(layer->transform().parent(), nullptr);
  EXPECT_EQ(canvas->control->ItemControl(), nullptr);
  EXPECT_FALSE(canvas->deleteLayer->activeSelf());
  EXPECT_EQ(canvas->factory->PoolingObject(canvas->factory->listLayer), layer);
}

// With no selection the call must leave the layer alone, although it is the only one and the last
// created.
TEST_F(SelectionTest, DeleteWithNothingSelectedDoesNothing) {
  tv::GameObject* layer = placed({1, 1});
  canvas->control->DeleteImage();
  EXPECT_TRUE(layer->activeSelf());
  EXPECT_EQ(layer->transform().parent(), &canvas->mainBG->transform());
}

TEST_F(SelectionTest, EraseToolRunsNoGestureAndKeepsTheSelection) {
  tv::GameObject* layer = placed({0, 0});
  canvas->tap({0, 0});
  // The tap has started the turn-off timer. It is stopped before the tool changes, so that the
  // flag checked below reflects only the AutoTurnOffItem call made in erase mode.
  canvas->control->StopAutoOffItem();
  canvas->control->setTool(Tool::erase);
  EXPECT_FALSE(canvas->buttonHandleLayer->activeSelf());
  canvas->control->AutoTurnOffItem();
  EXPECT_FALSE(canvas->control->autoTurnOffItemControl);
  canvas->drag({0, 0}, {2, 2});
  EXPECT_TRUE(layer->transform().position() == (tv::Vec3{0, 0, -1}));
  // Longer than the 2.5 second limit, so a timer started by that call or by the drag would show as
  // a lost selection.
  canvas->waitSeconds(3);
  EXPECT_EQ(canvas->control->ItemControl(), layer);
}

// Detaching shortens the background's child list while it is being emptied. With four layers, a
// loop that skips entries as the list shrinks would leave some behind.
TEST_F(SelectionTest, DeleteAllLayerHidesAndDetachesEveryLayer) {
  tv::GameObject* layers[4];
  for (auto& l : layers) l = canvas->layer(50, 50);
  canvas->control->DeleteAllLayer();
  EXPECT_EQ(canvas->mainBG->transform().childCount(), 0);
  for (auto* l : layers) {
    EXPECT_FALSE(l->activeSelf());
    EXPECT_EQ(l->transform().parent(), nullptr);
  }
  // Unlike DeleteImage, this leaves the selection as it was, pointing to the last created layer
  // even though that is now hidden.
  EXPECT_EQ(canvas->control->ItemControl(), layers[3]);
}

// The number is reduced modulo 32 before the shift, since shifting a 32-bit value by 32 or more is
// undefined: 40 becomes 8 and matches bit 8. Layer 31 uses the top bit, so the mask has to be
// unsigned.
TEST(LayerMask, ContainsTheLayerNumberModulo32) {
  struct Case {
    int layer;
    uint32_t mask;
    bool in;
  };
  const Case cases[] = {{0, 1u, true},           {9, 1u << 9, true}, {8, 1u << 9, false},
                        {31, 0x80000000u, true}, {0, 0, false},      {40, 1u << 8, true}};
  for (const Case& c : cases)
    EXPECT_EQ(ControlItem::IsLayer(c.layer, c.mask), c.in) << c.layer << " in " << c.mask;
}

}  // namespace
}  // namespace tarvik::testing
