// The canvas in the real "Main" scene, driven by the pointer frame by frame: a photo is put
// on the background (as the gallery import puts it), then a layer is made, selected, dragged,
// stretched by each edge handle, turned by the rotation handle, deleted, and the deletion
// undone and redone.
#include "scenes/main_scene.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/manager.h"
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "scenes/canvas_scene.h"
#include "support/pointer_driver.h"

namespace tarvik {
namespace {

constexpr float kTol = 2e-4f;  // the pointer goes through whole-pixel screen positions

void expectNear(tv::Vec3 a, tv::Vec3 e, float tol = kTol) {
  EXPECT_NEAR(a.x, e.x, tol);
  EXPECT_NEAR(a.y, e.y, tol);
  EXPECT_NEAR(a.z, e.z, tol);
}

tv::TexturePtr opaque(int w, int h) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  std::fill(t->data(), t->data() + static_cast<size_t>(w) * static_cast<size_t>(h),
            tv::Color32{180, 90, 40, 255});
  t->apply();
  return t;
}

class MainSceneCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    world.setScreenSize(1080, 1920);
    registerMainScene(world);
    world.loadScene(kMainSceneName);
    frame();
    control = world.findObjectOfType<ControlItem>(true);
    manager = world.findObjectOfType<Manager>(true);
    history = world.findObjectOfType<SaveStep>(true);
    ASSERT_TRUE(control && manager && history);
    camera = control->cameraView;
    putPhoto(opaque(512, 384));
  }

  // What the gallery import does with a picked photo.
  void putPhoto(const tv::TexturePtr& photo) {
    tv::GameObject* bg = control->mainBG;
    bg->setActive(true);
    auto sprite = tv::Sprite::fromTexture(photo);
    bg->getComponent<tv::SpriteRenderer>()->setSprite(sprite);
    bg->getComponent<tv::PolygonCollider2D>()->traceSprite(*sprite);
    // The editing screen, as the menu shows it once a photo is in.
    for (tv::Transform* t : world.rootTransforms()) {
      tv::GameObject& root = t->gameObject();
      if (root.name() == "sceneSelectImage") root.setActive(false);
      if (root.name() == "sceneHandleImage") root.setActive(true);
    }
    const float s = (2 * camera->orthographicSize() - 1.8f) * 100 / photo->width() *
                    camera->pixelWidth() / camera->pixelHeight();
    bg->transform().setLocalScale({s, s, s});
    bg->transform().setLocalPosition({0, 1.1f, 1});
    bg->transform().setRotationZ(0);
    control->SetItemControl(bg);
    bg->getComponent<Image>()->tool = Tool::autoSelect;
    bg->getComponent<Image>()->SetMaskDefault();
    manager->SaveStep();
  }

  void frame() {
    world.runFrame(1.0f / 60.0f);
    world.input().pointerDown = world.input().pointerUp = false;
  }
  void waitSeconds(float s) {
    const double until = world.time() + s;
    while (world.time() < until) frame();
  }
  tv::Vec2 point(tv::Vec2 p) const {
    const tv::Vec3 sp = camera->worldToScreenPoint({p.x, p.y, 0});
    return {std::round(sp.x), std::round(sp.y)};
  }
  void down(tv::Vec2 p) { pointer.down(point(p)); }
  void move(tv::Vec2 p) { pointer.move(point(p)); }
  void up() { pointer.up(); }
  void drag(tv::Vec2 from, tv::Vec2 to) {
    down(from);
    for (int i = 1; i <= 5; ++i) move(from + (to - from) * (i / 5.0f));
    up();
  }
  tv::Vec2 at(const tv::GameObject* go) const { return go->transform().position().xy(); }
  size_t steps() const { return history->listSave.size(); }

  tv::World world;
  ControlItem* control = nullptr;
  Manager* manager = nullptr;
  SaveStep* history = nullptr;
  tv::Camera* camera = nullptr;
  tv::testing_support::PointerDriver pointer{world, [this] { frame(); }};
};

TEST_F(MainSceneCanvas, SceneWiresTheCanvas) {
  EXPECT_EQ(control->mainBG->name(), "mainBG");
  EXPECT_EQ(control->borderSprite->gameObject().name(), "borderSprite");
  EXPECT_EQ(control->deleteLayer->name(), "deleteLayer");
  EXPECT_EQ(control->buttonHandleLayer->name(), "buttonHandleLayer");
  EXPECT_EQ(control->buttonLocklayer->name(), "buttonLockLayer");
  const char* handles[] = {"scaleTop", "scaleRight", "scaleBottom", "scaleLeft"};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(control->borderSprite->scaleObj[i]->name(), handles[i]);
    EXPECT_EQ(control->borderSprite->scaleObj[i]->layer(), kLayerHandles);
  }
  EXPECT_EQ(control->borderSprite->rotateObj->name(), "rotate");
  EXPECT_TRUE(ControlItem::IsLayer(kLayerHandles, control->layerBorder));
  EXPECT_FALSE(ControlItem::IsLayer(kLayerHandles, control->layerItem));
  EXPECT_TRUE(ControlItem::IsLayer(control->mainBG->layer(), control->layerItem));
  EXPECT_NE(control->stateLockLayer[0], control->stateLockLayer[1]);
  // The photo is selected: the frame is on it, no delete button for the background.
  EXPECT_EQ(control->ItemControl(), control->mainBG);
  EXPECT_FALSE(control->deleteLayer->activeSelf());
  EXPECT_TRUE(control->buttonHandleLayer->activeSelf());
  EXPECT_EQ(steps(), 1u);
}

TEST_F(MainSceneCanvas, LayerIsMadeSelectedDraggedStretchedTurnedDeletedAndRestored) {
  // A 2 x 4 unit layer, fully opaque.
  tv::GameObject* layer = manager->CreateNewLayer(opaque(200, 400));
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(steps(), 2u);
  expectNear(layer->transform().position(), {0, 0, -1});
  expectNear(layer->transform().lossyScale(), {1, 1, 1}, 1e-5f);

  // Deselected 2.5 s after its creation; a tap selects it again.
  waitSeconds(2.6f);
  EXPECT_EQ(control->ItemControl(), nullptr);
  EXPECT_EQ(layer->transform().position().z, 0);
  down({0.3f, -0.2f});
  up();
  EXPECT_EQ(control->ItemControl(), layer);
  EXPECT_EQ(layer->transform().position().z, -1);
  EXPECT_EQ(steps(), 2u);

  // Drag by (1, -0.5): the centre follows with the grip kept; one step.
  drag({0.3f, -0.2f}, {1.3f, -0.7f});
  expectNear(layer->transform().position(), {1, -0.5f, -1});
  EXPECT_EQ(steps(), 3u);
  frame();

  // Top edge handle dragged 1 unit up: 1.25 times as tall, centre 0.5 up.
  const BorderSprite& frameOf = *control->borderSprite;
  auto handle = [&](int i) { return at(frameOf.scaleObj[static_cast<size_t>(i)]); };
  expectNear(tv::Vec3{handle(0), 0}, {1, 1.5f, 0});
  drag(handle(0), handle(0) + tv::Vec2{0, 1});
  expectNear(layer->transform().lossyScale(), {1, 1.25f, layer->transform().lossyScale().z});
  expectNear(control->ItemControlPosition(), {1, 0, -1});
  EXPECT_EQ(steps(), 4u);
  frame();

  // Bottom handle 0.5 down: 5 -> 5.5 units tall, the top stays at 2.5.
  drag(handle(2), handle(2) + tv::Vec2{0, -0.5f});
  expectNear(layer->transform().lossyScale(), {1, 1.375f, layer->transform().lossyScale().z});
  expectNear(control->ItemControlPosition(), {1, -0.25f, -1});
  frame();
  // Right handle 0.5 right, then left handle 0.5 left: 3 units wide, centred again.
  drag(handle(1), handle(1) + tv::Vec2{0.5f, 0});
  frame();
  drag(handle(3), handle(3) + tv::Vec2{-0.5f, 0});
  expectNear(layer->transform().lossyScale(), {1.5f, 1.375f, layer->transform().lossyScale().z});
  expectNear(control->ItemControlPosition(), {1, -0.25f, -1});
  EXPECT_EQ(steps(), 7u);
  frame();

  // The rotation handle turned a quarter turn counter-clockwise about the centre.
  const tv::Vec2 centre = control->ItemControlPosition().xy();
  const tv::Vec2 grip = at(frameOf.rotateObj);
  expectNear(tv::Vec3{grip, 0}, {2.5f, 2.5f, 0});
  const tv::Vec2 v = grip - centre;
  down(grip);
  for (int deg = 15; deg <= 90; deg += 15) {
    const float a = deg * tv::kPi / 180.0f;
    move(centre +
         tv::Vec2{v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a)});
  }
  up();
  EXPECT_NEAR(layer->transform().rotationZ(), 90, 0.05f);
  EXPECT_EQ(steps(), 8u);

  // Delete: hidden, detached, one step; undo brings it back as it was; redo deletes again.
  manager->DeleteImage();
  EXPECT_FALSE(layer->activeSelf());
  EXPECT_EQ(steps(), 9u);
  EXPECT_EQ(history->index, 8);
  manager->UnDo();
  EXPECT_EQ(history->index, 7);
  tv::GameObject* back = control->ItemControl();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->transform().parent(), &control->mainBG->transform());
  EXPECT_NEAR(back->transform().rotationZ(), 90, 0.05f);
  expectNear(back->transform().lossyScale(), {1.5f, 1.375f, back->transform().lossyScale().z});
  EXPECT_EQ(back->transform().position().z, -1);
  manager->ReDo();
  EXPECT_EQ(history->index, 8);
  int shown = 0;
  for (tv::Transform* t : control->mainBG->transform().children())
    shown += t->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(control->ItemControl(), nullptr);
}

}  // namespace
}  // namespace tarvik
