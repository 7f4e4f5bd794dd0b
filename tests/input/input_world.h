// A small world for the widget tests: one camera at (0, 0, -10) with half-height 8 on a
// 1024 x 1024 screen, so 64 pixels make one world unit and every point used converts
// exactly; helpers to add box colliders and to drive the primary pointer frame by frame.
#pragma once

#include <string>

#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace tarvik::testing {

class InputWorld {
 public:
  static constexpr float kDt = 1.0f / 60.0f;

  tv::World world;
  tv::Camera* camera = nullptr;

  InputWorld() {
    world.setScreenSize(1024, 1024);
    camera = addCamera("cameraMain", {0, 0, -10}, 8.0f, 0.0f);
  }

  tv::Camera* addCamera(const std::string& name, tv::Vec3 position, float size, float depth) {
    tv::GameObject* go = world.createObject(name);
    go->transform().setPosition(position);
    auto* cam = go->addComponent<tv::Camera>();
    cam->setOrthographicSize(size);
    cam->setDepth(depth);
    return cam;
  }

  tv::BoxCollider2D* addBox(const std::string& name, tv::Vec3 position, tv::Vec2 size,
                            tv::Transform* parent = nullptr, tv::Vec2 offset = {}) {
    tv::GameObject* go = world.createObject(name, parent);
    go->transform().setLocalPosition(position);
    auto* box = go->addComponent<tv::BoxCollider2D>();
    box->setSize(size);
    box->setOffset(offset);
    return box;
  }

  // The screen pixel that the main camera turns into world point p.
  static tv::Vec2 screenOf(tv::Vec2 p) { return {512 + 64 * p.x, 512 + 64 * p.y}; }

  // --- one frame each
  void frame() {
    world.runFrame(kDt);
    auto& in = world.input();
    in.pointerDown = false;
    in.pointerUp = false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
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
  void upAt(tv::Vec2 p) {
    world.input().pointer = screenOf(p);
    up();
  }
};

}  // namespace tarvik::testing
