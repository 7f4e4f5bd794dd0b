/*
 * Checks how local position, rotation about Z and scale combine along a chain of parents, and how
 * world values are turned back into local ones. Each test builds a small hierarchy in its own
 * World, sets values on one side and reads the other. Re-parenting gets the most attention: the
 * object should stay where it is drawn, and values that are not finite must leave the old ones in
 * place. The last test changes a chain step by step and compares the cached world matrix and its
 * stamp with a fresh calculation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/world.h"

using namespace tv;

namespace {
// Compares each axis on its own, so a failure shows which one is off; the tolerance leaves room
// for float rounding.
void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, ChildOfRotatedScaledParent) {
  World w;
  GameObject* parent = w.createObject("p");
  parent->transform().setLocalPosition({1, 2, 0});
  parent->transform().setLocalRotationZ(90);
  parent->transform().setLocalScale({2, 3, 1});
  GameObject* child = w.createObject("c", &parent->transform());
  child->transform().setLocalPosition({1, 1, 0});
  // local (1,1) scaled (2,3) -> (2,3), rotated 90 -> (-3,2), moved -> (-2,4)
  expectNear(child->transform().position(), {-2, 4, 0});
  EXPECT_NEAR(child->transform().rotationZ(), 90, 1e-4f);
}

TEST(Transform, RotationReadsBackInRange) {
  World w;
  GameObject* go = w.createObject("g");
  // World angles read back between 0 and 360: 370 - 360 = 10, and below, -30 + 360 = 330.
  go->transform().setRotationZ(370);
  EXPECT_NEAR(go->transform().rotationZ(), 10, 1e-4f);
  go->transform().setRotationZ(-30);
  EXPECT_NEAR(go->transform().rotationZ(), 330, 1e-4f);
}

TEST(Transform, SetWorldPositionAndRotationUnderParent) {
  World w;
  GameObject* parent = w.createObject("p");
  parent->transform().setLocalRotationZ(45);
  parent->transform().setLocalScale({3, 3, 3});
  GameObject* child = w.createObject("c", &parent->transform());
  child->transform().setPosition({5, -1, 2});
  child->transform().setRotationZ(10);
  expectNear(child->transform().position(), {5, -1, 2});
  EXPECT_NEAR(child->transform().rotationZ(), 10, 1e-3f);
  // The parent's 45 degrees are taken off: 10 - 45 = -35. The local angle reads back as the
  // negative number, not as 325.
  EXPECT_NEAR(child->transform().localRotationZ(), -35, 1e-3f);
}

TEST(Transform, ReparentingKeepsWorldPositionRotationAndScale) {
  // Parents to move under. Scales that differ in x and y come only with rotation 0: under a turned
  // child they would shear it, which a position, an angle and a scale can't express.
  struct Case {
    float rot;
    Vec3 scale;
  } cases[] = {
      {0, {3, 3, 3}}, {30, {3, 3, 1}}, {90, {2, 2, 2}}, {200, {0.5f, 0.5f, 1}}, {0, {2, 0.5f, 1}}};
  for (const auto& c : cases) {
    World w;
    GameObject* bg = w.createObject("bg");
    bg->transform().setLocalPosition({1, 1.1f, 1});
    bg->transform().setLocalRotationZ(c.rot);
    bg->transform().setLocalScale(c.scale);
    GameObject* layer = w.createObject("layer");
    layer->transform().setPosition({0, 0, 0});
    layer->transform().setParent(&bg->transform());
    expectNear(layer->transform().position(), {0, 0, 0});
    // An angle that should be 0 may come back as 359.9999. Adding a little before the remainder
    // wraps it to just above 0; without that the check would fail on rounding.
    EXPECT_NEAR(std::fmod(layer->transform().rotationZ() + 1e-3f, 360.0f), 0, 1e-2f);
    expectNear(layer->transform().lossyScale(), {1, 1, 1}, 1e-4f);
    // A newly adopted child goes to the end of the list.
    EXPECT_EQ(bg->transform().children().back(), &layer->transform());
  }
}

TEST(Transform, LossyScaleOfFlippedChild) {
  World w;
  GameObject* bg = w.createObject("bg");
  bg->transform().setLocalScale({0.5f, 0.5f, 0.5f});
  GameObject* c = w.createObject("c", &bg->transform());
  c->transform().setLocalScale({-2, 3, 1});
  c->transform().setLocalRotationZ(90);
  // Axis by axis, -2 * 0.5 = -1, 3 * 0.5 = 1.5 and 1 * 0.5 = 0.5. The flip keeps its sign, and the
  // child's own quarter turn doesn't swap x and y.
  expectNear(c->transform().lossyScale(), {-1, 1.5f, 0.5f});
}

TEST(Transform, ChildOrderAndDetach) {
  World w;
  GameObject* p = w.createObject("p");
  GameObject* a = w.createObject("a", &p->transform());
  GameObject* b = w.createObject("b", &p->transform());
  EXPECT_EQ(a->transform().siblingIndex(), 0);
  EXPECT_EQ(b->transform().siblingIndex(), 1);
  a->transform().setParent(&p->transform());  // re-adding moves it last
  EXPECT_EQ(a->transform().siblingIndex(), 1);
  // Detaching makes it a root and takes it out of the parent's count, leaving only b.
  a->transform().detach();
  EXPECT_EQ(p->transform().childCount(), 1);
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(Transform, ReparentingUnderMirroredParentKeepsTheDrawnPlacement) {
  World w;
  GameObject* bg = w.createObject("bg");
  bg->transform().setLocalRotationZ(200);
  bg->transform().setLocalScale({-2, 2, 1});
  GameObject* layer = w.createObject("layer");
  layer->transform().setLocalPosition({1, 2, 0});
  layer->transform().setLocalRotationZ(15);
  // Whole matrices are compared because a mirrored parent reverses the sense of rotation, and
  // different pairs of angle and scale can draw the same. One fitting local pair here is 185
  // degrees, from 200 - 15, with scale (-0.5, 0.5, 1).
  const Mat4 before = layer->transform().localToWorldMatrix();
  layer->transform().setParent(&bg->transform());
  const Mat4 after = layer->transform().localToWorldMatrix();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(after.m[i], before.m[i], 1e-4f) << i;
}

TEST(Transform, ValuesThatAreNotFiniteAreRefusedAndTheOldOnesKept) {
  World w;
  GameObject* go = w.createObject("layer");
  Transform& t = go->transform();
  t.setLocalPosition({1, 2, 3});
  t.setLocalRotationZ(30);
  t.setLocalScale({2, 2, 1});
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The refusals below are logged on purpose; the old lines are cleared so that only these are
  // counted.
  setLogQuiet(true);
  clearLoggedLines();
  t.setLocalPosition({inf, 0, 0});
  t.setPosition({0, nan, 0});
  t.setLocalRotationZ(nan);
  t.setRotationZ(-inf);
  t.setLocalScale({1, 1, nan});
  // Re-parenting under a parent this thin would need an infinite local position and scale.
  GameObject* flat = w.createObject("flat");
  flat->transform().setLocalScale({1e-20f, 1e-20f, 1});
  // Refused as a whole: the local values checked below are still those set at the top.
  t.setParent(&flat->transform());
  setLogQuiet(false);
  EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(t.localRotationZ(), 30);
  EXPECT_EQ(t.localScale(), Vec3(2, 2, 1));
  // Five refused setters and the refused parent make at least six lines, and each must name the
  // object that kept its value.
  EXPECT_GE(loggedLines().size(), 6u);
  for (const std::string& line : loggedLines())
    EXPECT_NE(line.find("'layer' keeps its"), std::string::npos) << line;
}

// The kept world matrix follows every change above it: after each change to an object on the
// chain (or the chain itself), the grandchild's matrix is the product of the local ones, as if
// computed afresh, and its stamp has moved; asked again with nothing changed, it stays.
TEST(Transform, KeptWorldMatrixFollowsEveryChangeAboveIt) {
  World w;
  GameObject* root = w.createObject("root");
  GameObject* mid = w.createObject("mid", &root->transform());
  GameObject* leaf = w.createObject("leaf", &mid->transform());
  GameObject* other = w.createObject("other");
  other->transform().setLocalPosition({5, -2, 0});
  leaf->transform().setLocalPosition({1, 2, 0});
  // Multiplies the local matrices from the object up to its root, each parent on the left, without
  // using any cached world matrix.
  auto afresh = [](const Transform& t) {
    Mat4 m = t.localMatrix();
    for (const Transform* p = t.parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
  };
  // The changes build on each other in this order. Once mid hangs under "other", moving that new
  // parent must reach the leaf, and detaching mid leaves a chain of two.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"root moved",
       [&] {
         root->transform().setLocalPosition({3, 0, 0});
       }},
      {"root turned", [&] { root->transform().setLocalRotationZ(30); }},
      {"mid scaled",
       [&] {
         mid->transform().setLocalScale({2, -1, 1});
       }},
      {"leaf moved",
       [&] {
         leaf->transform().setLocalPosition({0, 4, 0});
       }},
      {"mid under another parent", [&] { mid->transform().setParent(&other->transform(), false); }},
      {"the new parent moved",
       [&] {
         other->transform().setLocalPosition({-1, 1, 0});
       }},
      {"mid detached", [&] { mid->transform().setParent(nullptr, false); }},
  };
  for (const auto& [what, change] : changes) {
    const Transform& t = leaf->transform();
    (void)t.localToWorldMatrix();
    // The matrix was asked for just before, so this stamp belongs to an up-to-date cache and any
    // difference later comes from the change.
    const uint64_t before = t.worldStamp();
    change();
    const Mat4 kept = t.localToWorldMatrix();
    const Mat4 expected = afresh(t);
    // Compared exactly, with no tolerance: a cached matrix that missed a change would differ here.
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_EQ(kept.at(r, c), expected.at(r, c)) << what;
    EXPECT_NE(t.worldStamp(), before) << what;
  }
  // Reading alone must not move the stamp, so an equal stamp can be taken to mean an unchanged
  // matrix.
  const uint64_t settled = leaf->transform().worldStamp();
  (void)leaf->transform().localToWorldMatrix();
  EXPECT_EQ(leaf->transform().worldStamp(), settled);
}
