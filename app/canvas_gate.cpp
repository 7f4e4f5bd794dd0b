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
  for (const tv::Handle<tv::GameObject>& cover : covers)
    if (const tv::GameObject* go = cover.get(); go && go->activeInHierarchy()) return true;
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
