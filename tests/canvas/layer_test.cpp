// Layers: the pool, what a created layer looks like, and the masks.
#include <gtest/gtest.h>

#include "canvas/mask.h"
#include "canvas_world.h"
#include "platform/core/log.h"

namespace tarvik::testing {
namespace {

// The width stays at 256 and the height follows the picture's shape, cut to whole rows, until a
// tall shape would need too many texels. For 1 x 512 the width drops to 22: 22 * 512 = 11264 rows,
// 247808 texels, while 23 columns would take 270848, more than the 262144 of the 256 x 1024 row.
TEST(MaskSize, FollowsThePictureShapeWithinABoundedArea) {
  struct Case {
    int w, h;
    MaskSize expected;
  };
  const Case cases[] = {
      {1024, 512, {256, 128}},   // exact
      {300, 400, {256, 341}},    // 341.33 truncated
      {256, 256, {256, 256}},    // square
      {256, 1024, {256, 1024}},  // the tallest shape that keeps the full width
      {512, 1, {256, 1}},        // 0.5 truncates to 0: still one row
      {100000, 3, {256, 1}},     // more than 256 times as wide as high
      {0, 10, {256, 1}},         // no picture width at all
      {1, 512, {22, 11264}},     // very tall: narrower, of the same shape, within the area
      {100, 1000, {161, 1610}},  // 1:10
      {1, 16384, {4, 16384}},    // as tall as a texture can be
      {1, 100000, {1, 16384}},   // taller still: one column, squeezed
  };
  for (const Case& c : cases) {
    const MaskSize got = defaultMaskSize(c.w, c.h);
    EXPECT_EQ(got, c.expected) << c.w << " x " << c.h << " gave " << got.width << " x "
                               << got.height;
    // The product is widened to 64 bits before it is compared, so a wildly wrong size cannot
    // overflow int and slip under the bound.
    EXPECT_LE(static_cast<int64_t>(got.width) * got.height, kMaskMaxArea) << c.w << " x " << c.h;
  }
}

// A new mask is white with alpha 0. The colour matters as well as the alpha, because the check
// compares all four channels.
TEST_F(CanvasTest, NewLayerHasAClearMaskOfItsShape) {
  tv::GameObject* layer = canvas->layer(1024, 512);
  const tv::TexturePtr mask = layer->getComponent<Image>()->mask();
  ASSERT_TRUE(mask);
  EXPECT_EQ(mask->width(), 256);
  EXPECT_EQ(mask->height(), 128);
  EXPECT_EQ(mask->format(), tv::TextureFormat::RGBA32);
  EXPECT_FALSE(mask->mipmaps());
  // Steps of 17 and 13 sample 8 rows by 20 columns, 160 texels, and being odd they do not line up
  // with power-of-two blocks.
  for (int y = 0; y < mask->height(); y += 17)
    for (int x = 0; x < mask->width(); x += 13)
      ASSERT_EQ(mask->getPixel32(x, y), (tv::Color32{255, 255, 255, 0}));
}

// Creating the second layer takes the selection from the first, which shows in the depths: the
// selected layer stands at -1 and the first has gone back to 0.
TEST_F(CanvasTest, NewLayerIsTheSelectedLastChildAtTheOrigin) {
  tv::GameObject* first = canvas->layer(100, 100);
  tv::GameObject* second = canvas->layer(120, 80);
  const auto& children = canvas->mainBG->transform().children();
  // This has to stop the test on failure, since back() on an empty list is undefined.
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children.back(), &second->transform());
  EXPECT_EQ(canvas->control->ItemControl(), second);
  EXPECT_EQ(CanvasWorld::depth(second), -1);
  EXPECT_EQ(CanvasWorld::depth(first), 0);
  EXPECT_EQ(second->name(), "NewLayer");
  EXPECT_EQ(second->layer(), kLayerNumber);
  EXPECT_EQ(second->getComponent<Image>()->tool, Tool::autoSelect);
  EXPECT_EQ(canvas->control->tool(), Tool::autoSelect);
  EXPECT_TRUE(second->transform().position().xy() == (tv::Vec2{0, 0}));
  // The sprite is the whole picture at 100 pixels per unit.
  const auto& sprite = second->getComponent<tv::SpriteRenderer>()->sprite();
  EXPECT_EQ(sprite->rect(), (tv::Rect{0, 0, 120, 80}));
  EXPECT_EQ(sprite->pixelsPerUnit(), 100);
}

// The layer is a child of the background, so its local transform must cancel the parent's scale of
// 3 and turn of 35 degrees. The checks therefore read the world pose, not the local one.
TEST_F(CanvasTest, LayerUnderAScaledAndRotatedBackgroundShowsAtScaleOne) {
  tv::Transform& bg = canvas->mainBG->transform();
  bg.setLocalScale({3, 3, 3});
  bg.setRotationZ(35);
  bg.setPosition({1.5f, -2, 1});
  tv::GameObject* layer = canvas->layer(200, 100);
  const tv::Transform& t = layer->transform();
  EXPECT_EQ(t.parent(), &bg);
  // An angle a hair below zero may be reported as almost 360, for example 359.99999. Taking 360
  // off the upper half brings it back next to 0 before the comparison.
  EXPECT_NEAR(t.rotationZ() < 180 ? t.rotationZ() : t.rotationZ() - 360, 0, 1e-4);
  EXPECT_NEAR(t.lossyScale().x, 1, 1e-5);
  EXPECT_NEAR(t.lossyScale().y, 1, 1e-5);
  EXPECT_NEAR(t.position().x, 0, 1e-5);
  EXPECT_NEAR(t.position().y, 0, 1e-5);
  EXPECT_NEAR(t.position().z, -1, 1e-5);
}

TEST_F(CanvasTest, PoolReusesTheLastInactiveObject) {
  tv::GameObject* a = canvas->layer(50, 50);
  tv::GameObject* b = canvas->layer(50, 50);
  tv::GameObject* c = canvas->layer(50, 50);
  // b is switched off last but c is expected back, so the place in listLayer decides, not the
  // order in which the objects were freed.
  a->setActive(false);
  c->setActive(false);
  b->setActive(false);
  EXPECT_EQ(canvas->factory->PoolingObject(canvas->factory->listLayer), c);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_EQ(canvas->factory->listLayer.size(), 3u);
  // With every pooled object in use, a new one is made and appended.
  a->setActive(true);
  b->setActive(true);
  tv::GameObject* d = canvas->factory->PoolingObject(canvas->factory->listLayer);
  EXPECT_NE(d, a);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
  EXPECT_EQ(canvas->factory->listLayer.size(), 4u);
  EXPECT_EQ(canvas->factory->listLayer.back().get(), d);
}

// With a single object in the pool the second layer has to reuse it, so whatever the first life
// changed (turn, mirrored scale, place, lock, mask texel, pick shape) must be reset on creation.
TEST_F(CanvasTest, ReusedLayerForgetsItsFormerLife) {
  tv::GameObject* old = canvas->layer(200, 200);
  old->transform().setRotationZ(70);
  old->transform().setLocalScale({-2, 0.5f, 1});
  old->transform().setPosition({3, 2, -1});
  old->getComponent<Image>()->tool = Tool::lockLayer;
  old->getComponent<Image>()->mask()->setPixel32(3, 3, {255, 255, 255, 255});
  // This acts on the selection, which is still the layer just created. Hiding it is what makes it
  // available to the pool again.
  canvas->control->DeleteImage();
  ASSERT_FALSE(old->activeSelf());
  ASSERT_EQ(old->transform().parent(), nullptr);

  tv::GameObject* reused = canvas->layer(100, 300);
  ASSERT_EQ(reused, old);
  const tv::Transform& t = reused->transform();
  EXPECT_EQ(t.parent(), &canvas->mainBG->transform());
  EXPECT_NEAR(t.rotationZ(), 0, 1e-5);
  EXPECT_TRUE(t.lossyScale() == tv::Vec3::one());
  EXPECT_TRUE(t.position() == (tv::Vec3{0, 0, -1}));
  EXPECT_EQ(reused->getComponent<Image>()->tool, Tool::autoSelect);
  const tv::TexturePtr mask = reused->getComponent<Image>()->mask();
  // The mask is resized as well as cleared: 100 x 300 gives 256 * 300 / 100 = 768 rows, where the
  // old square picture had 256.
  EXPECT_EQ(mask->height(), 768);
  EXPECT_EQ(mask->getPixel32(3, 3).a, 0);
  // The pick shape is the new picture's: 1 x 3 units, not the old 2 x 2.
  const tv::Bounds b = reused->getComponent<tv::PolygonCollider2D>()->bounds();
  // Extents are half sizes, so a width of 1 unit reads as 0.5 and a height of 3 as 1.5.
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-4);
  EXPECT_NEAR(b.extents.y, 1.5f, 1e-4);
}

TEST_F(CanvasTest, EachLayerHasItsOwnMaterialAndMask) {
  tv::GameObject* a = canvas->layer(64, 64);
  tv::GameObject* b = canvas->layer(64, 64);
  auto* ra = a->getComponent<tv::SpriteRenderer>();
  auto* rb = b->getComponent<tv::SpriteRenderer>();
  EXPECT_NE(&ra->material(), &rb->material());
  EXPECT_EQ(ra->material().shader(), tv::Shader::spriteMasked);
  EXPECT_NE(a->getComponent<Image>()->mask(), b->getComponent<Image>()->mask());
}

// SetMask must copy the pixels, not share the texture. A texel written to the copy afterwards
// would otherwise appear in the source too, which the last check would catch.
TEST_F(CanvasTest, CopiedMaskIsPrivate) {
  tv::GameObject* source = canvas->layer(100, 100);
  source->getComponent<Image>()->mask()->setPixel32(10, 10, {255, 255, 255, 128});
  tv::GameObject* copy = canvas->layer(100, 100);
  copy->getComponent<Image>()->SetMask(*source->getComponent<Image>()->mask());
  const tv::TexturePtr copied = copy->getComponent<Image>()->mask();
  EXPECT_NE(copied, source->getComponent<Image>()->mask());
  EXPECT_EQ(copied->getPixel32(10, 10).a, 128);
  copied->setPixel32(20, 20, {255, 255, 255, 255});
  EXPECT_EQ(source->getComponent<Image>()->mask()->getPixel32(20, 20).a, 0);
}

TEST_F(CanvasTest, CreatingInEraseModeStartsNoDeselection) {
  canvas->layer(100, 100);
  canvas->control->setTool(Tool::erase);
  // The first layer's creation may have left its timer running. Stopping it here means the flag
  // checked below can only have been set by the second creation.
  canvas->control->StopAutoOffItem();
  tv::GameObject* layer = canvas->factory->CreateNewLayer(opaque(80, 80));
  EXPECT_FALSE(canvas->control->autoTurnOffItemControl);
  EXPECT_EQ(canvas->control->tool(), Tool::autoSelect);
  // Three seconds is longer than the 2.5 second turn-off, so a timer that had started would have
  // cleared the selection by now.
  canvas->waitSeconds(3);
  EXPECT_EQ(canvas->control->ItemControl(), layer);
}

// A null picture is refused before anything is built: neither a pool entry nor a child of the
// background is left behind.
TEST_F(CanvasTest, NoPictureMakesNoLayer) {
  tv::setLogQuiet(true);
  EXPECT_EQ(canvas->factory->CreateNewLayer(nullptr), nullptr);
  tv::setLogQuiet(false);
  EXPECT_TRUE(canvas->factory->listLayer.empty());
  EXPECT_EQ(canvas->mainBG->transform().childCount(), 0);
}

TEST_F(CanvasTest, PickShapeIsThePicturesOpaquePart) {
  // A photo without transparency: exactly its rectangle.
  tv::GameObject* photo = canvas->layer(300, 100);
  const tv::Bounds b = photo->getComponent<tv::PolygonCollider2D>()->bounds();
  // Exact comparison works because the layer sits at the origin and 300 x 100 pixels make 3 x 1
  // units, whose halves are exact in binary.
  EXPECT_EQ(b.min().x, -1.5f);
  EXPECT_EQ(b.max().x, 1.5f);
  EXPECT_EQ(b.min().y, -0.5f);
  EXPECT_EQ(b.max().y, 0.5f);
  canvas->control->DeleteImage();

  // A cut-out whose left half is clear: presses there miss it.
  auto cutOut = opaque(200, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 100; ++x) cutOut->setPixel32(x, y, {0, 0, 0, 0});
  tv::GameObject* layer = canvas->manager->CreateNewLayer(cutOut);
  layer->transform().setPosition({2, 2, -1});
  // The new layer is selected on creation, so the selection is cleared first. Otherwise the first
  // tap could not be told from a miss.
  canvas->control->SetItemControl(nullptr);
  canvas->frame();
  // At x = 2 the picture spans 1 to 3 and its clear half 1 to 2, so 1.5 falls in the clear part
  // and 2.5 in the opaque one.
  canvas->tap({1.5f, 2});
  EXPECT_EQ(canvas->control->ItemControl(), nullptr);
  canvas->tap({2.5f, 2});
  EXPECT_EQ(canvas->control->ItemControl(), layer);
}

}  // namespace
}  // namespace tarvik::testing
