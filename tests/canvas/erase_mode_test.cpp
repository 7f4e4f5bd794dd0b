// Erase mode on the canvas: opening and closing it through the hub, strokes under the finger
// on plain, mirrored, turned and stretched layers, the brush-size slider and the history.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "erase_world.h"
#include "platform/core/log.h"
#include "platform/render/material.h"

namespace tarvik::testing {
namespace {

// These layers are 4 units wide in their own space, so one mask pixel spans 4/256 = 1/64 of a
// unit.
constexpr int kMask = 256;  // the masks of the 400-pixel test layers are 256 x 256

TEST_F(EraseTest, OpeningLiftsTheLayerAndLaysTheSurfaceExactlyOverIt) {
  tv::GameObject* layer = w->layer(400, 400);
  tv::Transform& t = layer->transform();
  // A shifted, turned, mirrored and unevenly scaled layer makes a surface that ignores one part of
  // the placement show up below.
  t.setPosition({1, 0.5f, t.position().z});
  t.setRotationZ(30);
  t.setLocalScale({-1.5f, 0.5f, 1});
  w->manager->EraseLayer();

  EXPECT_TRUE(w->eraser->erasing());
  EXPECT_EQ(w->control->tool(), Tool::erase);
  EXPECT_TRUE(w->sceneErase->activeSelf());
  EXPECT_FALSE(w->buttonHandleLayer->activeSelf());
  EXPECT_EQ(t.position(), tv::Vec3(1, 0.5f, EraseWorld::kEraseDepth));
  // The stored target has the layer's x and y but a depth of -1, not the erase depth the layer has
  // been lifted to.
  EXPECT_EQ(w->eraser->positionTarget, tv::Vec3(1, 0.5f, -1));

  const tv::Transform& s = w->wacom->transform();
  EXPECT_EQ(s.position(), t.position());
  // The surface takes half the size of each scale factor and drops its sign: -1.5 gives 0.75 and
  // 0.5 gives 0.25. The mesh is 8 units wide, so 8 * 0.75 = 6 matches the layer's 4 * 1.5.
  // Mirroring is therefore not in the surface, and a hit on it has to be flipped separately for a
  // mirrored layer.
  EXPECT_EQ(s.localScale(), tv::Vec3(0.75f, 0.25f, 0.5f));
  EXPECT_FLOAT_EQ(s.rotationZ(), 30);
  const tv::Mesh& mesh = w->wacom->getComponent<tv::MeshCollider>()->mesh();
  const std::vector<tv::Vec3> corners{{-4, -4, 0}, {-4, 4, 0}, {4, 4, 0}, {4, -4, 0}};
  // The uv order follows the corner order, so u grows with x and v with y, as the mask's pixels
  // do; swapping two entries would turn or mirror every stroke.
  const std::vector<tv::Vec2> uv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_EQ(mesh.vertices, corners);
  EXPECT_EQ(mesh.uv, uv);
  EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
}

TEST_F(EraseTest, TheBackgroundOpensAloneAndGetsItsLayersBackInOrder) {
  tv::GameObject* a = w->layer(100, 100);
  tv::GameObject* b = w->layer(120, 80);
  tv::GameObject* c = w->layer(60, 60);
  a->transform().setPosition({-3, 2, 0});
  c->transform().setPosition({2, -2, 0});
  w->control->SetItemControl(w->mainBG);
  // The places are read after the background is selected, so a change made by selecting is not
  // mistaken for one made by erase mode.
  const tv::Vec3 placed[3] = {a->transform().position(), b->transform().position(),
                              c->transform().position()};
  const tv::Vec3 bgAt = w->mainBG->transform().position();

  w->manager->EraseLayer();
  // The layers are children of the background and would be lifted along with it, so opening
  // detaches them. Their world positions must not change when the parent goes.
  for (tv::GameObject* go : {a, b, c}) EXPECT_EQ(go->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().position(), placed[0]);
  EXPECT_EQ(b->transform().position(), placed[1]);
  EXPECT_EQ(c->transform().position(), placed[2]);
  EXPECT_FLOAT_EQ(w->mainBG->transform().position().z, EraseWorld::kEraseDepth);

  w->manager->DoneErase();
  const auto& children = w->mainBG->transform().children();
  ASSERT_EQ(children.size(), 3u);
  // Objects are compared by address and in order, because a layer attached again in another place
  // would change the order of the children.
  EXPECT_EQ(&children[0]->gameObject(), a);
  EXPECT_EQ(&children[1]->gameObject(), b);
  EXPECT_EQ(&children[2]->gameObject(), c);
  EXPECT_EQ(a->transform().position(), placed[0]);
  EXPECT_EQ(c->transform().position(), placed[2]);
  EXPECT_EQ(w->mainBG->transform().position(), bgAt);
  EXPECT_FALSE(w->eraser->erasing());
  EXPECT_FALSE(w->sceneErase->activeSelf());
}

TEST_F(EraseTest, ATapErasesNothing) {
  tv::GameObject* layer = w->layer(400, 400);
  w->manager->EraseLayer();
  // Press and release fall on the same point, so the stroke has no length, and a walk of no length
  // lays no stamp.
  w->tap(EraseWorld::overMask(128, 128));
  w->tap(EraseWorld::overMask(20, 200));
  EXPECT_EQ(EraseWorld::alphaSum(layer), 0);
}

TEST_F(EraseTest, ADragErasesAlongItsPathButNotAtItsEnd) {
  tv::GameObject* layer = w->layer(400, 400);
  w->manager->EraseLayer();
  // The drag moves in four steps of 15 mask pixels. At the default radius of 10 the stamps stand
  // one pixel apart, from 40 to 99.
  w->drag(EraseWorld::overMask(40, 128), EraseWorld::overMask(100, 128));
  EXPECT_EQ(EraseWorld::alpha(layer, 40, 128), 255);
  EXPECT_EQ(EraseWorld::alpha(layer, 70, 128), 255);
  // A soft edge: partly hidden 9 pixels off the line, untouched at the brush's radius.
  EXPECT_GT(EraseWorld::alpha(layer, 70, 137), 0);
  // Nine stamps reach this pixel. The nearest adds 1 - 9/10 = 0.1 and the others less, about 0.58
  // together, so it stays short of fully hidden.
  EXPECT_LT(EraseWorld::alpha(layer, 70, 137), 255);
  EXPECT_EQ(EraseWorld::alpha(layer, 70, 138), 0);
  // The last stamp stands one pixel short of the end, whose rim is 9 pixels past it.
  EXPECT_GT(EraseWorld::alpha(layer, 108, 128), 0);
  EXPECT_EQ(EraseWorld::alpha(layer, 109, 128), 0);
}

// One way of placing the layer. Negative scale factors mirror it, the rotation is in degrees, and
// the name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The press must lie on the layer and well away from its centre, or the opposite spot
// checked at the end would be within the brush's reach.
struct Placement {
  const char* name;
  tv::Vec3 scale;
  float rotation;
  tv::Vec2 press;  // world point
};

// The fixture already derives from gtest's Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in Test a second time.
class ErasedUnderTheFinger : public EraseTest, public ::testing::WithParamInterface<Placement> {};

// The mask pixel drawn at a world point: through the layer's own inverse placement.
tv::Vec2 maskPixelAt(const tv::GameObject& layer, tv::Vec2 p) {
  // Passing the layer's own depth puts the point in the layer's plane. Local coordinates run from
  // -2 to 2, so dividing by 4 and adding 0.5 gives 0 to 1. On the plain layer, (-0.9, -0.7)
  // becomes mask pixel (70.4, 83.2).
  const tv::Vec3 local =
      layer.transform().inverseTransformPoint({p.x, p.y, layer.transform().position().z});
  return {(local.x / 4 + 0.5f) * kMask, (local.y / 4 + 0.5f) * kMask};
}

TEST_P(ErasedUnderTheFinger, WhereverTheLayerIsMirroredTurnedOrStretched) {
  const Placement& c = GetParam();
  tv::GameObject* layer = w->layer(400, 400);
  layer->transform().setLocalScale(c.scale);
  layer->transform().setRotationZ(c.rotation);
  w->manager->EraseLayer();
  // Both points are worked out after opening, when the layer is already lifted; the lift changes
  // depth only, so the mapping in x and y is the same as before.
  const tv::Vec2 at = maskPixelAt(*layer, c.press);
  const tv::Vec2 end = maskPixelAt(*layer, c.press + tv::Vec2{0.25f, 0.1f});
  w->drag(c.press, c.press + tv::Vec2{0.25f, 0.1f}, 2);

  const int x0 = static_cast<int>(at.x), y0 = static_cast<int>(at.y);
  // The limit is 200 rather than 255 because the point is cut to whole pixels and may lie slightly
  // off the stamped line. A flip missed on one axis already fails here, since the stroke would
  // land elsewhere.
  EXPECT_GT(EraseWorld::alpha(layer, x0, y0), 200) << x0 << ", " << y0;
  const tv::Vec2 mid = (at + end) / 2;
  EXPECT_GT(EraseWorld::alpha(layer, static_cast<int>(mid.x), static_cast<int>(mid.y)), 200);
  // The same spot seen the other way round (mirrored in the layer's x and y) is untouched.
  const int ox = kMask - 1 - x0, oy = kMask - 1 - y0;
  EXPECT_EQ(EraseWorld::alpha(layer, ox, oy), 0) << ox << ", " << oy;
}

INSTANTIATE_TEST_SUITE_P(
    Placements, ErasedUnderTheFinger,
    ::testing::Values(Placement{"Plain", {1, 1, 1}, 0, {-0.9f, -0.7f}},
                      Placement{"MirroredLeftToRight", {-1, 1, 1}, 0, {-0.9f, -0.7f}},
                      Placement{"MirroredTopToBottom", {1, -1, 1}, 0, {0.8f, 1.1f}},
                      Placement{"MirroredBothWays", {-1, -1, 1}, 0, {-1.2f, 0.6f}},
                      Placement{"Turned", {1, 1, 1}, 35, {-0.9f, -0.4f}},
                      Placement{"Stretched", {1.6f, 0.7f, 1}, 0, {-1.5f, 0.5f}},
                      Placement{
                          "MirroredTurnedAndStretched", {-1.3f, 0.8f, 1}, 120, {0.7f, -0.6f}}),
    [](const auto& info) { return std::string(info.param.name); });

// The final check reads column 20 between the two rows. A straight join from (15, 60) to (30, 200)
// would pass within 9 pixels of each point checked, inside the radius of 10, so a joined stroke
// could not go unnoticed.
TEST_F(EraseTest, AStrokeThatLeavesTheLayerDoesNotJoinAcrossTheGap) {
  tv::GameObject* layer = w->layer(400, 400);
  w->manager->EraseLayer();
  w->down(EraseWorld::overMask(30, 60));
  w->move(EraseWorld::overMask(15, 60));
  w->move(EraseWorld::overMask(-40, 60));  // off the layer: the ray hits nothing
  w->move(EraseWorld::overMask(-40, 200));
  w->move(EraseWorld::overMask(30, 200));  // back on: a new stroke starts here
  w->move(EraseWorld::overMask(45, 200));
  w->up();
  EXPECT_EQ(EraseWorld::alpha(layer, 30, 60), 255);
  EXPECT_EQ(EraseWorld::alpha(layer, 30, 200), 255);
  // On the way from where the stroke left to where it came back nothing is erased.
  for (int j = 75; j <= 185; j += 10) EXPECT_EQ(EraseWorld::alpha(layer, 20, j), 0) << j;
}

TEST_F(EraseTest, APressOnTheBrushButtonErasesNothingUntilTheNextPress) {
  tv::GameObject* layer = w->layer(400, 400);
  w->manager->EraseLayer();
  w->down({5, 0});  // on the button
  // The pointer is still held from the press on the button, so moving over the layer must not
  // begin a stroke. Only a release and a new press on the layer do.
  w->move(EraseWorld::overMask(100, 128));
  w->move(EraseWorld::overMask(140, 128));
  w->up();
  EXPECT_EQ(EraseWorld::alphaSum(layer), 0);
  w->drag(EraseWorld::overMask(100, 128), EraseWorld::overMask(140, 128));
  EXPECT_EQ(EraseWorld::alpha(layer, 120, 128), 255);
}

TEST_F(EraseTest, ClosingWhenOffRecordsNothing) {
  w->layer(400, 400);
  const size_t steps = w->steps();
  w->eraser->Done();
  EXPECT_EQ(w->steps(), steps);
  // A tool other than the default is set first, so the return to autoSelect proves that closing
  // resets the tool even when no layer is open.
  w->control->setTool(Tool::lockLayer);
  w->manager->DoneErase();
  EXPECT_EQ(w->steps(), steps);
  EXPECT_EQ(w->control->tool(), Tool::autoSelect);
}

TEST_F(EraseTest, ClosingPutsTheLayerBackAndRecordsTheErasureAsOneStep) {
  tv::GameObject* layer = w->layer(400, 400);
  const tv::Vec3 before = layer->transform().position();
  const size_t steps = w->steps();
  w->manager->EraseLayer();
  w->drag(EraseWorld::overMask(40, 40), EraseWorld::overMask(90, 60));
  w->drag(EraseWorld::overMask(140, 40), EraseWorld::overMask(190, 60));
  // Strokes change the mask directly and record nothing themselves; the one step comes from
  // closing, so one undo takes back both strokes.
  EXPECT_EQ(w->steps(), steps);
  w->manager->DoneErase();
  EXPECT_EQ(w->steps(), steps + 1);
  EXPECT_EQ(layer->transform().position(), before);
  EXPECT_EQ(w->control->tool(), Tool::autoSelect);
  EXPECT_TRUE(w->buttonHandleLayer->activeSelf());
  // Entry 1 of the newest step belongs to this layer, and its mask must match the live one pixel
  // for pixel.
  const tv::Texture2D& recorded = *w->history->listSave.back()[1].mask;
  EXPECT_EQ(recorded.getPixels32(), EraseWorld::maskOf(layer)->getPixels32());
}

TEST_F(EraseTest, UndoWhileErasingRecordsTheErasingFirst) {
  tv::GameObject* layer = w->layer(400, 400);
  w->manager->EraseLayer();
  w->drag(EraseWorld::overMask(40, 128), EraseWorld::overMask(200, 128));
  const double erased = EraseWorld::alphaSum(layer);
  ASSERT_GT(erased, 0);
  const size_t steps = w->steps();

  w->manager->UnDo();
  EXPECT_FALSE(w->eraser->erasing());
  EXPECT_EQ(w->steps(), steps + 1);
  // With 2 steps before, closing makes 3, whose last index is 2, and the undo then goes back to 1,
  // which is steps - 1.
  EXPECT_EQ(w->history->index, static_cast<int>(steps) - 1);
  // The layer is asked for again after each move through the history, so the test does not rely on
  // the earlier pointer still being the object on the canvas.
  tv::GameObject* shown = w->control->ItemControl();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(EraseWorld::alphaSum(shown), 0);

  w->manager->ReDo();
  shown = w->control->ItemControl();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(EraseWorld::alphaSum(shown), erased);
}

// Opening erase mode again while it is on must not detach the open layer's children a second
// time: the hub closes the running mode (recording it) before it opens the next.
TEST_F(EraseTest, OpeningAgainClosesTheOpenLayerFirst) {
  tv::GameObject* a = w->layer(100, 100);
  tv::GameObject* b = w->layer(100, 100);
  w->control->SetItemControl(w->mainBG);
  const tv::Vec3 bgAt = w->mainBG->transform().position();
  const size_t steps = w->steps();
  w->manager->EraseLayer();
  w->manager->EraseLayer();
  EXPECT_TRUE(w->eraser->erasing());
  // The first opening records nothing and the second closes the first, which adds a step even
  // though no stroke was made. The final close adds another.
  EXPECT_EQ(w->steps(), steps + 1);
  w->manager->DoneErase();
  EXPECT_EQ(w->steps(), steps + 2);
  EXPECT_EQ(w->mainBG->transform().position(), bgAt);
  const auto& children = w->mainBG->transform().children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(&children[0]->gameObject(), a);
  EXPECT_EQ(&children[1]->gameObject(), b);
}

TEST_F(EraseTest, TheEraserRefusesASecondLayerWhileOneIsOpen) {
  tv::GameObject* a = w->layer(400, 400);
  tv::GameObject* b = w->layer(100, 100);
  w->control->SetItemControl(a);
  w->manager->EraseLayer();
  tv::setLogQuiet(true);
  // Calling the eraser directly skips the hub, which would have closed the open layer first, so
  // this reaches the eraser's own guard. The first layer's renderer must stay in place and the
  // second layer must not be lifted.
  w->eraser->Erase(*b);
  tv::setLogQuiet(false);
  EXPECT_EQ(w->eraser->imageRenderer.get(), a->getComponent<tv::SpriteRenderer>());
  EXPECT_FLOAT_EQ(b->transform().position().z, 0);
}

TEST_F(EraseTest, WithoutASelectionOrAMaskNothingOpens) {
  w->manager->EraseLayer();
  EXPECT_FALSE(w->eraser->erasing());
  EXPECT_EQ(w->control->tool(), Tool::autoSelect);

  tv::GameObject* layer = w->layer(400, 400);
  // Taking the mask away leaves a selected layer with nothing to draw into. Opening must give up
  // before it changes the tool, the depth or the scene.
  layer->getComponent<tv::SpriteRenderer>()->material().setTexture(tv::kMaskTex, nullptr);
  const tv::Vec3 at = layer->transform().position();
  tv::setLogQuiet(true);
  // Quiet mode still collects lines, so clearing them first makes the count below cover this one
  // attempt.
  tv::clearLoggedLines();
  w->manager->EraseLayer();
  tv::setLogQuiet(false);
  EXPECT_FALSE(w->eraser->erasing());
  EXPECT_EQ(w->control->tool(), Tool::autoSelect);
  EXPECT_EQ(layer->transform().position(), at);
  EXPECT_FALSE(w->sceneErase->activeSelf());
  EXPECT_EQ(tv::loggedLines().size(), 1u);
}

TEST_F(EraseTest, TheSliderOffersElevenRadii) {
  EXPECT_EQ(w->eraser->SizeBrush(), 10);
  EXPECT_EQ(w->slider->Value(), 0);
  // Each tenth of the slider adds 3 to the smallest radius of 10, so 0.3 gives 19 and 1 gives 40.
  const int radii[11] = {10, 13, 16, 19, 22, 25, 28, 31, 34, 37, 40};
  for (int k = 0; k <= 10; ++k) {
    // Tenths such as 0.7 are not exact in a float; the step chosen must not slip to the one below
    // because of that.
    w->slider->SetValue(static_cast<float>(k) / 10);
    EXPECT_EQ(w->eraser->SizeBrush(), radii[k]) << k;
  }
  w->slider->SetValue(0.5f);
  EXPECT_EQ(w->eraser->SizeBrush(), 25);
}

TEST_F(EraseTest, AWiderBrushErasesAWiderPath) {
  tv::GameObject* layer = w->layer(400, 400);
  // The radius is set before the mode opens and must carry over. At 40, a stamp adds 1 - 30/40 =
  // 0.25 at 30 pixels off the line and nothing at 40.
  w->slider->SetValue(1);
  w->manager->EraseLayer();
  w->drag(EraseWorld::overMask(60, 128), EraseWorld::overMask(180, 128));
  EXPECT_GT(EraseWorld::alpha(layer, 120, 128 + 30), 0);
  EXPECT_EQ(EraseWorld::alpha(layer, 120, 128 + 40), 0);
}

TEST_F(EraseTest, TheDumpCarriesTheRadiusAndTheMode) {
  w->layer(400, 400);
  tv::Json state = w->dump.build(w->world)["state"];
  EXPECT_EQ(state["brushRadius"], 10);
  EXPECT_EQ(state["erasing"], false);
  w->slider->SetValue(0.3f);
  w->manager->EraseLayer();
  state = w->dump.build(w->world)["state"];
  EXPECT_EQ(state["brushRadius"], 19);
  EXPECT_EQ(state["erasing"], true);
}

}  // namespace
}  // namespace tarvik::testing
