// Resize by the selection frame's edge handles: the dragged edge follows the pointer along
// the layer's own axis while the opposite edge stays put.
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/gesture_math.h"
#include "canvas/step_recorder.h"
#include "platform/scene/world.h"

namespace tarvik {

void ControlItem::ZoomItem() {
  tv::GameObject* sel = ItemControl();
  if (!sel) return;
  const tv::InputState& in = world().input();
  tv::Transform& t = sel->transform();

  if (in.pointerDown && InBound()) {
    tv::Collider2D* hit = pickQuery();
    if (hit && IsLayer(hit->gameObject().layer(), layerBorder)) {
      StopAutoOffItem();
      zoomItem = true;
      moveItem = false;  // a handle press wins over the drag begun this frame
      scale = t.localScale();
      const tv::Vec3 centre = ItemControlPosition();
      const tv::Vec3 p = MousePosition();
      pushPosition = {p.x, p.y, centre.z};
      position = centre;
      for (int i = 0; i < 4; ++i)
        if (&hit->gameObject() == borderSprite->scaleObj[static_cast<size_t>(i)]) side = i + 1;
    }
  }

  if (in.pointerHeld && zoomItem) {
    // A press on the rotation handle holds the resize idle: side stays 0.
    if (side == 0) return;
    const tv::Vec3 p = MousePosition();
    holdPosition = {p.x, p.y, position.z};
    // Every frame starts again from the press; nothing accumulates.
    const auto r = resizeBySide(side, scale, pushPosition, position, holdPosition, t.rotationZ());
    if (!r) return;
    t.setLocalScale(r->scale);
    SetItemControlPosition({r->centre.x, r->centre.y, position.z});
  }

  if (in.pointerUp && zoomItem) {
    zoomItem = false;
    if (!(t.localScale() == scale) || !(pushPosition == holdPosition)) {
      if (side != 0 && manager) manager->SaveStep();
      AutoTurnOffItem();
    }
    side = 0;
  }
}

}  // namespace tarvik
