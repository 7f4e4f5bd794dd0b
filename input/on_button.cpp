#include "input/on_button.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace tarvik {

tv::Handle<OnButton> OnButton::instance;

OnButton* OnButton::CreateButtonControl(tv::World& world) {
  return CreateButtonControl(world, "Event System: Button");
}

OnButton* OnButton::CreateButtonControl(tv::World& world, const std::string& name) {
  OnButton* current = instance.get();
  // An instance of another world (or one already destroyed) cannot serve this one.
  if (current && !current->destroyed() && &current->world() == &world) return current;
  tv::GameObject* go = world.createObject(name);
  OnButton* made = go->addComponent<OnButton>();
  // The creation step sets the instance; while a scene is being built it runs later, so
  // the new component is the instance from now on either way.
  instance = tv::handleOf(made);
  return made;
}

void OnButton::awake() {
  instance = tv::handleOf(this);
}

void OnButton::update() {
  const tv::InputState& in = world().input();

  if (in.pointerHeld) onMouseInput();
  if (in.pointerDown) onMouseDown();
  if (in.pointerUp) onMouseUp();

  tv::Camera* camera = castUnderPointer();
  const tv::Vec3 pointer =
      camera ? camera->screenToWorldPoint(tv::Vec3(in.pointer, 0.0f)) : startPos;

  if (button && exit && !hitBelongsToButton()) {
    exit = false;
    stopClickTimer();
    onExit(button.get());
  }

  if (in.pointerDown) {
    if (hit.collider) {
      exit = true;
      active = true;
      stay = true;
      button = tv::handleOf(&hit.collider->gameObject());
      startPos = pointer;
      onDown(button.get());
      stopClickTimer();
      cancelButton = startRoutine(CancelButton(button));
    } else {
      button.reset();
    }
  }

  if (tv::distance(pointer, startPos) > settingButton.radius) {
    active = false;
    stay = false;
    if (!onMove.empty() && button) {
      stopClickTimer();
      onMove(button.get());
    }
  }

  if (in.pointerUp) {
    if (button) onUp(button.get());
    if (button && hitBelongsToButton() && exit) onUpOver(button.get());
    if (button && stay && hitBelongsToButton()) onUpOverStay(button.get());
    if (hitBelongsToButton() && active) onClick(button.get());
    button.reset();
  }
}

tv::Routine OnButton::CancelButton(tv::Handle<tv::GameObject> pressed) {
  co_await tv::waitSeconds(settingButton.timeClick);
  // A button destroyed meanwhile has nobody left to tell.
  if (tv::GameObject* go = pressed.get()) onCancel(go);
  active = false;
}

tv::Camera* OnButton::castUnderPointer() {
  const std::vector<tv::Camera*> cameras = tv::Camera::allCameras(world());
  hit = {};
  if (cameras.empty()) {
    if (!warnedNoCamera_) {
      tv::logWarning("OnButton: no enabled camera, so no button can be pressed");
      warnedNoCamera_ = true;
    }
    return nullptr;
  }
  warnedNoCamera_ = false;
  const tv::Vec2 screen = world().input().pointer;
  for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
    const tv::Ray ray = (*it)->screenPointToRay(screen);
    hit = tv::physics2d::raycast(world(), ray.origin.xy(), ray.direction.xy());
    if (hit.collider) return *it;
  }
  // Nothing hit: the first camera decides and the hit stays its empty result.
  return cameras.front();
}

bool OnButton::hitBelongsToButton() const {
  return hit.collider && button && &hit.collider->gameObject() == button.get();
}

void OnButton::stopClickTimer() {
  if (cancelButton) stopRoutine(cancelButton);
}

}  // namespace tarvik
