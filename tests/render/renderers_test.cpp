/*
 * Checks material ownership and world bounds straight from the renderer components, with no device
 * set and no frame run. Each test builds its own World, attaches renderers to objects in it, and
 * reads the results back through getters.
 */
#include "platform/render/renderers.h"

#include <gtest/gtest.h>

#include "platform/scene/world.h"

using namespace tv;

namespace {

TEST(Renderers, MaterialInstanceIsMadeOnFirstTouchAndLeavesTheSharedOneAlone) {
  World world;
  auto shared = std::make_shared<Material>(Shader::spriteMasked, "Layer");
  auto mask = std::make_shared<Texture2D>(4, 4);
  shared->setTexture(kMaskTex, mask);
  auto* a = world.createObject("a")->addComponent<SpriteRenderer>();
  auto* b = world.createObject("b")->addComponent<SpriteRenderer>();
  a->setSharedMaterial(shared);
  b->setSharedMaterial(shared);
  // Checked before any call to material(), since that call is what creates the instance.
  EXPECT_FALSE(a->hasMaterialInstance());
  EXPECT_EQ(a->drawMaterial(), shared.get());
  a->material().setTexture(kMaskTex, std::make_shared<Texture2D>(2, 2));
  EXPECT_TRUE(a->hasMaterialInstance());
  // The instance starts as a copy of the shared material, so it keeps the shader while its mask is
  // replaced.
  EXPECT_EQ(a->material().shader(), Shader::spriteMasked);
  EXPECT_NE(a->drawMaterial()->getTexture(kMaskTex), mask);
  EXPECT_EQ(shared->getTexture(kMaskTex), mask);
  EXPECT_EQ(b->drawMaterial()->getTexture(kMaskTex), mask);
}

TEST(Renderers, ClonedRendererGetsItsOwnInstance) {
  World world;
  GameObject* go = world.createObject("a");
  auto* r = go->addComponent<SpriteRenderer>();
  r->material().setColor({1, 0, 0, 1});
  GameObject* copy = world.instantiate(*go);
  auto* rc = copy->getComponent<SpriteRenderer>();
  // Must come before rc->material(), which would create an instance itself and hide one missing
  // from the copy.
  ASSERT_TRUE(rc->hasMaterialInstance());
  rc->material().setColor({0, 1, 0, 1});
  EXPECT_EQ(r->material().color(), (Color{1, 0, 0, 1}));
}

TEST(Renderers, SpriteBoundsFollowTheWholeWorldMatrix) {
  World world;
  GameObject* parent = world.createObject("p");
  parent->transform().setLocalScale({2, 1, 1});
  GameObject* go = world.createObject("s", &parent->transform());
  go->transform().setLocalPosition({1, 0, 3});
  go->transform().setLocalRotationZ(90);
  auto* r = go->addComponent<SpriteRenderer>();
  r->setSprite(Sprite::fromTexture(std::make_shared<Texture2D>(200, 100)));
  const Bounds b = r->worldBounds();
  // The 2 x 1 sprite turned upright is 1 wide; the parent then doubles x.
  EXPECT_NEAR(b.center.x, 2, 1e-5f);
  EXPECT_NEAR(b.center.z, 3, 1e-5f);
  EXPECT_NEAR(b.extents.x, 1, 1e-5f);
  // The order matters: scaling before the turn would give 4 x 1, then 1 x 4, so extents of 0.5 and
  // 2.
  EXPECT_NEAR(b.extents.y, 1, 1e-5f);
}

TEST(Renderers, LineBoundsIncludeHalfTheWidth) {
  World world;
  auto* l = world.createObject("l")->addComponent<LineRenderer>();
  l->setPositions({0, 0, 1}, {2, 0, 1});
  l->setStartWidth(0.2f);
  l->setEndWidth(0.4f);
  const Bounds b = l->worldBounds();
  // The wider end pads the whole box: 0.4 / 2 = 0.2, even at the start, whose own half width is
  // 0.1.
  EXPECT_NEAR(b.min().x, -0.2f, 1e-6f);
  EXPECT_NEAR(b.max().y, 0.2f, 1e-6f);
  EXPECT_NEAR(b.center.z, 1, 1e-6f);
}

}  // namespace
