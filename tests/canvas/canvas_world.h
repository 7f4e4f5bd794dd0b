// A small world with the canvas machinery wired as the app wires it: a camera looking at the
// canvas, the central object with the hub, the controller, the layer factory and the
// history, a background layer, the selection frame with its handles, the canvas box and the
// layer buttons. 1024 x 1024 screen, camera half-height 8: 64 pixels per world unit, and
// every point used by the tests converts exactly.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/manager.h"
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "platform/host/state_dump.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace tarvik::testing {

inline constexpr int kLayerNumber = 9;   // layers and the central object
inline constexpr int kHandleNumber = 8;  // the frame's handles

// A fully opaque w x h picture.
inline tv::TexturePtr opaque(int w, int h, tv::Color32 c = {200, 120, 40, 255}) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  std::fill(t->data(), t->data() + static_cast<size_t>(w) * static_cast<size_t>(h), c);
  t->apply();
  return t;
}

class CanvasWorld {
 public:
  tv::StateDump dump;
  tv::World world;
  tv::Camera* camera = nullptr;
  tv::GameObject* central = nullptr;
  Manager* manager = nullptr;
  ControlItem* control = nullptr;
  CreateLayer* factory = nullptr;
  SaveStep* history = nullptr;
  tv::GameObject* mainBG = nullptr;
  BorderSprite* border = nullptr;
  tv::GameObject* boxBound = nullptr;
  tv::GameObject* deleteLayer = nullptr;
  tv::GameObject* buttonHandleLayer = nullptr;
  tv::GameObject* lockButton = nullptr;
  tv::SpritePtr unlockedLook, lockedLook;

  CanvasWorld() {
    world.setScreenSize(1024, 1024);
    world.provide<tv::StateDump>(&dump);
    unlockedLook = tv::Sprite::fromTexture(opaque(8, 8));
    lockedLook = tv::Sprite::fromTexture(opaque(8, 8));
    world.registerScene("canvas", [this](tv::World& w) { build(w); });
    world.loadScene("canvas");
    frame();
  }

  // --- time and input
  void frame() {
    world.runFrame(1.0f / 60.0f);
    auto& in = world.input();
    in.pointerDown = false;
    in.pointerUp = false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void waitSeconds(float s) {
    const double until = world.time() + s;
    while (world.time() < until) frame();
  }
  static tv::Vec2 screenOf(tv::Vec2 p) { return {512 + 64 * p.x, 512 + 64 * p.y}; }
  void down(tv::Vec2 p) {
    auto& in = world.input();
    in.pointer = screenOf(p);
    in.pointerDown = in.pointerHeld = true;
    frame();
  }
  void move(tv::Vec2 p) {
    world.input().pointer = screenOf(p);
    frame();
  }
  void up() {
    auto& in = world.input();
    in.pointerHeld = false;
    in.pointerUp = true;
    frame();
  }
  void tap(tv::Vec2 p) {
    down(p);
    up();
  }
  void drag(tv::Vec2 from, tv::Vec2 to, int steps = 4) {
    down(from);
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / steps));
    up();
  }

  // --- canvas
  // A new selected layer through the hub (records a step), then one frame so the frame
  // follows it.
  tv::GameObject* layer(int w, int h) {
    tv::GameObject* go = manager->CreateNewLayer(opaque(w, h));
    frame();
    return go;
  }
  tv::GameObject* handle(int side) const { return border->scaleObj[static_cast<size_t>(side - 1)]; }
  size_t steps() const { return history->listSave.size(); }
  static float depth(const tv::GameObject* go) { return go->transform().position().z; }

 private:
  static tv::GameObject* handleObject(tv::World& w, const char* name, tv::Transform* parent) {
    tv::GameObject* go = w.createObject(name, parent);
    go->setLayer(kHandleNumber);
    go->addComponent<tv::SpriteRenderer>()->setSprite(tv::Sprite::fromTexture(opaque(32, 32)));
    go->addComponent<tv::BoxCollider2D>()->setSize({0.5f, 0.5f});
    return go;
  }

  void build(tv::World& w) {
    tv::GameObject* camObj = w.createObject("cameraMain");
    camObj->transform().setPosition({0, 0, -10});
    camera = camObj->addComponent<tv::Camera>();
    camera->setOrthographicSize(8);

    central = w.createObject("manager");
    central->setLayer(kLayerNumber);
    control = central->addComponent<ControlItem>();
    factory = central->addComponent<CreateLayer>();
    history = central->addComponent<SaveStep>();
    manager = central->addComponent<Manager>();

    // A small background in a corner, behind the layers, with its own mask.
    mainBG = w.createObject("mainBG");
    mainBG->setLayer(kLayerNumber);
    mainBG->transform().setPosition({-6, -6, 1});
    auto* bgRenderer = mainBG->addComponent<tv::SpriteRenderer>();
    bgRenderer->setSprite(tv::Sprite::fromTexture(opaque(200, 200, {30, 90, 30, 255})));
    bgRenderer->setSharedMaterial(std::make_shared<tv::Material>(tv::Shader::spriteMasked));
    mainBG->addComponent<tv::PolygonCollider2D>();
    mainBG->addComponent<Image>()->tool = Tool::autoSelect;

    tv::GameObject* marker = w.createObject("cornerRoot");
    marker->addComponent<tv::SpriteRenderer>()->setSprite(tv::Sprite::fromTexture(opaque(16, 16)));
    marker->setActive(false);

    tv::GameObject* frameObj = w.createObject("borderSprite");
    border = frameObj->addComponent<BorderSprite>();
    border->material = std::make_shared<tv::Material>(tv::Shader::line);
    border->root = marker;
    border->color = tv::Color{1, 1, 1, 1};
    const char* names[4] = {"scaleTop", "scaleRight", "scaleBottom", "scaleLeft"};
    for (size_t i = 0; i < 4; ++i)
      border->scaleObj[i] = handleObject(w, names[i], &frameObj->transform());
    border->rotateObj = handleObject(w, "rotate", &frameObj->transform());

    boxBound = w.createObject("boxBound");
    boxBound->transform().setPosition({0, 0, 10});
    boxBound->addComponent<tv::BoxCollider2D>()->setSize({14, 14});

    deleteLayer = w.createObject("deleteLayer");
    buttonHandleLayer = w.createObject("buttonHandleLayer");
    lockButton = w.createObject("buttonLockLayer", &buttonHandleLayer->transform());
    lockButton->addComponent<tv::SpriteRenderer>();

    control->cameraView = camera;
    control->borderSprite = border;
    control->deleteLayer = deleteLayer;
    control->buttonLocklayer = lockButton;
    control->buttonHandleLayer = buttonHandleLayer;
    control->stateLockLayer = {unlockedLook, lockedLook};
    control->mainBG = mainBG;
    control->boxBound = boxBound->getComponent<tv::BoxCollider2D>();
    control->layerItem = 1u << kLayerNumber;
    control->layerBorder = 1u << kHandleNumber;
    factory->eraseMaterial = std::make_shared<tv::Material>(tv::Shader::spriteMasked);
  }
};

// Gtest fixture: every test starts on a fresh canvas with one history step recorded, as after
// a background photo arrived.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas = std::make_unique<CanvasWorld>();
    canvas->mainBG->getComponent<Image>()->SetMaskDefault();
    canvas->manager->SaveStep();
  }
  std::unique_ptr<CanvasWorld> canvas;
};

}  // namespace tarvik::testing
