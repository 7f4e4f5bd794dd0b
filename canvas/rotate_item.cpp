// Rotation by the selection frame's rotation handle: the layer turns by the angle through
// which the pointer has turned about the selection's centre since the press.
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/gesture_math.h"
#include "canvas/step_recorder.h"
#include "platform/scene/world.h"

namespace tarvik {

void ControlItem::RotateItem() {
  tv::GameObject* sel = ItemControl();
  if (!sel) return;
  const tv::InputState& in = world().input();
  tv::Transform& t = sel->transform();

  if (in.pointerDown && InBound()) {
    tv::Collider2D* hit = pickQuery();
    if (hit && IsLayer(hit->gameObject().layer(), layerBorder) &&
        &hit->gameObject() == borderSprite->rotateObj) {
      StopAutoOffItem();
      rotateItem = true;
      moveItem = false;
      const tv::Vec3 centre = ItemControlPosition();
      const tv::Vec3 p = MousePosition();
      pushPositionRotate = {p.x, p.y, centre.z};
      const float a0 = pointerAngle(pushPositionRotate, centre);
      angleOffset = a0 - t.rotationZ();
      zStart = t.rotationZ();
    }
  }

  if (in.pointerHeld && rotateItem) {
    const tv::Vec3 centre = ItemControlPosition();
    const tv::Vec3 p = MousePosition();
    const float a = pointerAngle({p.x, p.y, centre.z}, centre);
    t.setEulerAngles({0, 0, a - angleOffset});
  }

  if (in.pointerUp && rotateItem) {
    if (t.rotationZ() != zStart && manager) manager->SaveStep();
    AutoTurnOffItem();
    rotateItem = false;
  }
}

}  // namespace tarvik
