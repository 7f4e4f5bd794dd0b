// The undo history: the ten-step bound, the cursor, and what a rebuild restores.
#include <gtest/gtest.h>

#include "canvas_world.h"

namespace tarvik::testing {
namespace {

// Drives the undo history through the hub and compares the rebuilt canvas with what was recorded.
// Saving appends a step to listSave and moves index to it, while undo and redo move index and
// rebuild the layers from that step. A rebuild reuses pooled objects, so a layer pointer taken
// before an undo may afterwards show another picture. The tests therefore fetch layers again
// through shownLayers() and identify them by texture. Steps are numbered from 1 in the notes, with
// the bare background as step 1, while index counts from 0.
class HistoryTest : public CanvasTest {
 protected:
  SaveStep& history() { return *canvas->history; }
  // Keeps child order, which is the order the layers are recorded in. Inactive children are
  // skipped because an undo can leave spare objects under the background, merely hidden.
  std::vector<tv::GameObject*> shownLayers() const {
    std::vector<tv::GameObject*> out;
    for (tv::Transform* t : canvas->mainBG->transform().children())
      if (t->gameObject().activeSelf()) out.push_back(&t->gameObject());
    return out;
  }
  // The texture address serves as a layer's identity across rebuilds. The pointer is borrowed from
  // the sprite and doesn't keep the texture alive.
  static const tv::Texture2D* picture(const tv::GameObject* go) {
    return go->getComponent<tv::SpriteRenderer>()->sprite()->texture().get();
  }
};

TEST_F(HistoryTest, StepRecordsTheBackgroundAndEveryChildInOrder) {
  tv::GameObject* a = canvas->layer(100, 50);
  tv::GameObject* b = canvas->layer(30, 60);
  b->setActive(false);
  history().SaveState();
  const std::vector<StateLayer>& step = history().listSave.back();
  // Entry 0 is the background and the layers follow as entries 1 and 2, so a layer's place among
  // the children is its entry number less one.
  ASSERT_EQ(step.size(), 3u);
  EXPECT_EQ(step[0].Image, canvas->mainBG->getComponent<tv::SpriteRenderer>()->sprite());
  EXPECT_EQ(step[1].Image, a->getComponent<tv::SpriteRenderer>()->sprite());
  EXPECT_FALSE(step[2].active);
  // b became selected when it was added, and hiding it doesn't clear the selection, so a step can
  // hold an entry that is both inactive and selected.
  EXPECT_TRUE(step[2].isSelected);
  EXPECT_TRUE(step[0].Position == (tv::Vec3{-6, -6, 1}));
  // Masks are private copies of the same pixels.
  const tv::TexturePtr live = a->getComponent<Image>()->mask();
  EXPECT_NE(step[1].mask, live);
  EXPECT_EQ(step[1].mask->getPixels32(), live->getPixels32());
  EXPECT_EQ(history().index, static_cast<int32_t>(history().listSave.size()) - 1);
}

TEST_F(HistoryTest, EleventhStepDropsTheOldest) {
  tv::GameObject* layer = canvas->layer(100, 100);  // step 2
  // The loop records nine steps, 3 to 11, each with x equal to its number. With the background and
  // the new layer that makes eleven, one over the bound.
  for (int i = 3; i <= 11; ++i) {
    layer->transform().setPosition({static_cast<float>(i), 0, -1});
    canvas->manager->SaveStep();
  }
  ASSERT_EQ(canvas->steps(), 10u);
  EXPECT_EQ(history().index, 9);
  // The first step (the bare background) is gone: the oldest kept is the new layer's.
  EXPECT_EQ(history().listSave.front().size(), 2u);
  // Ten steps allow nine undos, from index 9 down to 0. That ends on step 2, where the layer was
  // still at x = 0.
  int undos = 0;
  while (history().index > 0) {
    canvas->manager->UnDo();
    ++undos;
  }
  EXPECT_EQ(undos, 9);
  ASSERT_EQ(shownLayers().size(), 1u);
  EXPECT_TRUE(shownLayers()[0]->transform().position().xy() == (tv::Vec2{0, 0}));
  // At index 0 a further undo must leave both the cursor and the canvas as they are.
  canvas->manager->UnDo();
  EXPECT_EQ(history().index, 0);
  EXPECT_EQ(shownLayers().size(), 1u);
}

TEST_F(HistoryTest, RecordingAfterUndoDropsTheRedoSteps) {
  tv::GameObject* layer = canvas->layer(100, 100);
  // Gives five steps: the background, the layer at 0, then x = 1, 2 and 3. Two undos bring index
  // from 4 to 2, the step with x = 1.
  for (float x : {1.0f, 2.0f, 3.0f}) {
    layer->transform().setPosition({x, 0, -1});
    canvas->manager->SaveStep();
  }
  ASSERT_EQ(canvas->steps(), 5u);
  canvas->manager->UnDo();
  canvas->manager->UnDo();
  EXPECT_EQ(history().index, 2);
  shownLayers()[0]->transform().setPosition({-3, 0, -1});
  canvas->manager->SaveStep();
  // The steps for x = 2 and 3 are dropped and the new one takes index 3, leaving four. The redo
  // that follows has nothing newer to go to.
  EXPECT_EQ(canvas->steps(), 4u);
  EXPECT_EQ(history().index, 3);
  canvas->manager->ReDo();
  EXPECT_EQ(history().index, 3);
  EXPECT_TRUE(shownLayers()[0]->transform().position().xy() == (tv::Vec2{-3, 0}));
}

TEST_F(HistoryTest, UndoAndRedoAtTheEndsDoNothing) {
  const int32_t start = history().index;
  canvas->manager->ReDo();
  EXPECT_EQ(history().index, start);
  canvas->manager->UnDo();  // only one step: nothing older
  EXPECT_EQ(history().index, 0);
  // An emptied history has no step for the cursor to name, so undo and redo must cope with an
  // empty list as well as with its ends.
  history().Clear();
  canvas->manager->UnDo();
  canvas->manager->ReDo();
  EXPECT_TRUE(history().listSave.empty());
}

TEST_F(HistoryTest, DeletedLayerComesBackInItsPlace) {
  tv::GameObject* a = canvas->layer(10, 10);
  tv::GameObject* b = canvas->layer(20, 20);
  tv::GameObject* c = canvas->layer(30, 30);
  const tv::Texture2D* pictures[] = {picture(a), picture(b), picture(c)};
  canvas->control->SetItemControl(b);
  canvas->manager->DeleteImage();
  // The deleted object is detached from the background. A step is made from the background's
  // children, so the next one holds just the background, a and c.
  EXPECT_EQ(b->transform().parent(), nullptr);
  EXPECT_EQ(history().listSave.back().size(), 3u);  // b is absent
  canvas->manager->UnDo();
  const std::vector<tv::GameObject*> shown = shownLayers();
  ASSERT_EQ(shown.size(), 3u);
  // Compares by position, so b must return between a and c and not at the end of the list.
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(picture(shown[i]), pictures[i]) << i;
  // c was selected when that step was recorded.
  EXPECT_EQ(picture(canvas->control->ItemControl()), pictures[2]);
}

TEST_F(HistoryTest, HiddenLayerComesBackHidden) {
  tv::GameObject* a = canvas->layer(10, 10);  // step 2
  canvas->layer(20, 20);                      // step 3
  canvas->manager->UnDo();                    // step 2: one object left over, hidden
  ASSERT_EQ(canvas->mainBG->transform().childCount(), 2);
  ASSERT_EQ(shownLayers().size(), 1u);
  // Recording here drops the old step 3 and puts a new one in its place, with the background, a
  // and the hidden spare object.
  canvas->manager->SaveStep();  // records the hidden one too
  ASSERT_EQ(history().listSave.back().size(), 3u);
  canvas->manager->UnDo();
  canvas->manager->ReDo();
  const auto& children = canvas->mainBG->transform().children();
  int hidden = 0;
  for (tv::Transform* t : children) hidden += t->gameObject().activeSelf() ? 0 : 1;
  // The bound is a minimum because hidden pooled objects may be among the children besides the
  // recorded hidden one.
  EXPECT_GE(hidden, 1);
  ASSERT_EQ(shownLayers().size(), 1u);
  EXPECT_EQ(picture(shownLayers()[0]), picture(a));
}

TEST_F(HistoryTest, UndoDropsALayersLockButTheBackgroundKeepsIts) {
  tv::GameObject* layer = canvas->layer(50, 50);
  canvas->manager->LockLayer();
  ASSERT_EQ(layer->getComponent<Image>()->tool, Tool::lockLayer);
  canvas->mainBG->getComponent<Image>()->tool = Tool::lockLayer;
  canvas->manager->SaveStep();
  // Going back and forward rebuilds the very step that was recorded with the lock on, so the
  // unlocked layer shows that a rebuild doesn't bring the lock back.
  canvas->manager->UnDo();
  canvas->manager->ReDo();
  ASSERT_EQ(shownLayers().size(), 1u);
  EXPECT_EQ(shownLayers()[0]->getComponent<Image>()->tool, Tool::autoSelect);
  EXPECT_EQ(canvas->control->tool(), Tool::autoSelect);
  EXPECT_EQ(canvas->mainBG->getComponent<Image>()->tool, Tool::lockLayer);
}

TEST_F(HistoryTest, FlipAloneRecordsNothing) {
  tv::GameObject* layer = canvas->layer(50, 50);
  layer->transform().setPosition({2, 0, -1});
  canvas->manager->SaveStep();
  const size_t steps = canvas->steps();
  // The flip comes after the save, so step 3 holds x = 2 at scale 1. The flip lives just on the
  // canvas until something else records a step, and the undo to step 2 discards it.
  canvas->manager->FlipX();
  EXPECT_EQ(canvas->steps(), steps);
  EXPECT_EQ(layer->transform().localScale().x, -1);
  canvas->manager->UnDo();  // takes the flip away with the last move
  ASSERT_EQ(shownLayers().size(), 1u);
  EXPECT_EQ(shownLayers()[0]->transform().localScale().x, 1);
  EXPECT_TRUE(shownLayers()[0]->transform().position().xy() == (tv::Vec2{0, 0}));
  canvas->manager->ReDo();  // the move comes back, the flip does not
  EXPECT_TRUE(shownLayers()[0]->transform().position().xy() == (tv::Vec2{2, 0}));
  EXPECT_EQ(shownLayers()[0]->transform().localScale().x, 1);
}

TEST_F(HistoryTest, UndoRestoresTheSelectionWhateverItsPlace) {
  tv::GameObject* a = canvas->layer(10, 10);
  const tv::Texture2D* pictureOfA = picture(a);  // the object may show another after undo
  canvas->layer(20, 20);
  canvas->layer(30, 30);
  canvas->control->SetItemControl(a);
  canvas->manager->SaveStep();  // a selected
  canvas->control->SetItemControl(nullptr);
  canvas->manager->SaveStep();  // nothing selected
  canvas->manager->UnDo();
  tv::GameObject* selected = canvas->control->ItemControl();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(picture(selected), pictureOfA);
  // The rebuild also restores depth: the selected layer stands at -1 and the others at 0, so the
  // selection is in front even though a is the first child.
  EXPECT_EQ(CanvasWorld::depth(selected), -1);
  for (tv::GameObject* go : shownLayers()) {
    if (go != selected) {
      EXPECT_EQ(CanvasWorld::depth(go), 0);
    }
  }
  canvas->manager->ReDo();
  EXPECT_EQ(canvas->control->ItemControl(), nullptr);
  for (tv::GameObject* go : shownLayers()) EXPECT_EQ(CanvasWorld::depth(go), 0);
}

TEST_F(HistoryTest, SelectedBackgroundIsRestored) {
  canvas->layer(10, 10);
  canvas->control->SetItemControl(canvas->mainBG);
  canvas->manager->SaveStep();
  canvas->control->SetItemControl(nullptr);
  canvas->manager->SaveStep();
  canvas->manager->UnDo();
  // The background is the same object before and after a rebuild, so here the pointers can be
  // compared directly.
  EXPECT_EQ(canvas->control->ItemControl(), canvas->mainBG);
}

TEST_F(HistoryTest, ErasingAfterUndoLeavesTheRecordedStepAlone) {
  tv::GameObject* layer = canvas->layer(100, 100);
  layer->getComponent<Image>()->mask()->setPixel32(5, 5, {255, 255, 255, 255});
  canvas->manager->SaveStep();  // with one erased pixel
  // A second, identical step is needed so that the undo lands on the one with the erased pixel.
  canvas->manager->SaveStep();
  canvas->manager->UnDo();
  // The eraser paints into the live mask in place.
  tv::GameObject* restored = shownLayers()[0];
  restored->getComponent<Image>()->mask()->setPixel32(6, 6, {255, 255, 255, 255});
  canvas->manager->SaveStep();
  canvas->manager->UnDo();
  const tv::TexturePtr mask = shownLayers()[0]->getComponent<Image>()->mask();
  EXPECT_EQ(mask->getPixel32(5, 5).a, 255);
  EXPECT_EQ(mask->getPixel32(6, 6).a, 0);
  const tv::TexturePtr recorded = history().listSave[static_cast<size_t>(history().index)][1].mask;
  // The rebuild gives the layer a mask of its own. If it handed out the recorded one, painting (6,
  // 6) would have changed the history.
  EXPECT_NE(recorded, mask);
  EXPECT_EQ(recorded->getPixel32(6, 6).a, 0);
}

TEST_F(HistoryTest, UndoRestoresTransformsAndTheBackground) {
  tv::GameObject* layer = canvas->layer(200, 100);
  canvas->mainBG->transform().setPosition({-5, -5, 1});
  layer->transform().setPosition({1.5f, -2, -1});
  layer->transform().setLocalScale({-1.5f, 0.75f, 1});
  layer->transform().setRotationZ(33);
  canvas->manager->SaveStep();
  // The flip and the background's move belong to the next step alone. The undo must turn the y
  // scale from -0.75 back to 0.75 and return the background to (-5, -5).
  canvas->manager->FlipY();
  canvas->mainBG->transform().setPosition({0, 0, 1});
  canvas->manager->SaveStep();
  canvas->manager->UnDo();
  ASSERT_EQ(shownLayers().size(), 1u);
  const tv::Transform& t = shownLayers()[0]->transform();
  EXPECT_TRUE(t.position() == (tv::Vec3{1.5f, -2, -1}));
  EXPECT_TRUE(t.localScale() == (tv::Vec3{-1.5f, 0.75f, 1}));
  EXPECT_NEAR(t.rotationZ(), 33, 1e-4);
  EXPECT_TRUE(canvas->mainBG->transform().position() == (tv::Vec3{-5, -5, 1}));
}

TEST_F(HistoryTest, RebuildReusesPooledObjects) {
  canvas->layer(10, 10);
  canvas->layer(10, 10);
  canvas->layer(10, 10);
  for (int i = 0; i < 6; ++i) {
    canvas->manager->UnDo();
    canvas->manager->ReDo();
  }
  // Each undo hides the third layer and each redo needs it again. Making a new object every time
  // would bring the pool to nine after six rounds.
  EXPECT_EQ(canvas->factory->listLayer.size(), 3u);
}

}  // namespace
}  // namespace tarvik::testing
