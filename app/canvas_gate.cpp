/*
 * Switches controlItem on or off each frame by what is shown over the canvas. topCover finds the
 * highest cover on show, and both open and reachable rest on it.
 */
#include "app/canvas_gate.h"

#include "app/menu.h"
#include "canvas/control_item.h"
#include "platform/scene/game_object.h"

namespace tarvik {

void CanvasGate::awake() {
  menu = getComponent<Menu>();
  controlItem = getComponent<ControlItem>();
}

bool CanvasGate::covered() const {
  return topCover() != nullptr;
}

const tv::GameObject* CanvasGate::topCover() const {
  // The topmost cover is last, so the search runs backwards, passing hidden and vanished ones.
  for (auto it = covers.rbegin(); it != covers.rend(); ++it)
    if (const tv::GameObject* go = it->get(); go && go->activeInHierarchy()) return go;
  return nullptr;
}

bool CanvasGate::reachable(const tv::GameObject* button) const {
  if (!button || !button->activeInHierarchy()) return false;
  const tv::GameObject* top = topCover();
  if (!top) return true;
  // The button may be the cover itself or lie anywhere beneath it in the hierarchy.
  for (const tv::Transform* t = &button->transform(); t; t = t->parent())
    if (&t->gameObject() == top) return true;
  return false;
}

bool CanvasGate::open() const {
  const tv::GameObject* editing = menu ? menu->sceneHandleImage : nullptr;
  return (!editing || editing->activeInHierarchy()) && !covered();
}

void CanvasGate::update() {
  if (controlItem) controlItem->setEnabled(open());
}

}  // namespace tarvik
