// Selection by touch and the drag of the selection.
#include "canvas/control_item.h"
#include "canvas/image.h"
#include "canvas/step_recorder.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace tarvik {

void ControlItem::PickItem() {
  const tv::InputState& in = world().input();
  if (in.pointerDown && !rotateItem && InBound()) {
    tv::Collider2D* hit = pickQuery();
    if (hit && IsLayer(hit->gameObject().layer(), layerItem) &&
        hit->gameObject().getComponent<tv::SpriteRenderer>()) {
      tv::GameObject& layer = hit->gameObject();
      StopAutoOffItem();
      pickItem = true;
      SetItemControl(&layer);
      const Image* image = layer.getComponent<Image>();
      setTool(image ? image->tool : Tool::autoSelect);
      if (buttonLocklayer) buttonLocklayer->setActive(true);
    }
  }
  if (in.pointerUp && pickItem) {
    AutoTurnOffItem();
    pickItem = false;
  }
}

void ControlItem::MoveItem() {
  if (!ItemControl() || zoomItem) return;
  const tv::InputState& in = world().input();
  const bool touchesChanged = in.touchCount >= 1 && in.touchCount != touchCount;
  if ((in.pointerDown || touchesChanged) && InBound()) {
    // Start, or re-anchor when a finger is added or lifted, so the selection does not jump.
    touchCount = in.touchCount;
    offsetMoveItem = MousePosition() - ItemControlPosition();
    positionStart = ItemControlPosition();
    moveItem = true;
    StopAutoOffItem();
  }
  if (in.pointerHeld && moveItem) SetItemControlPosition(MousePosition() - offsetMoveItem);
  if (in.pointerUp && moveItem) {
    if ((ItemControlPosition() - positionStart).sqrMagnitude() >= tv::kVectorEqualitySqr && manager)
      manager->SaveStep();
    AutoTurnOffItem();
    moveItem = false;
  }
}

void ControlItem::MoveItem(tv::GameObject* /*item: already the selection*/) {
  if (!ItemControl()) return;
  const tv::Vec3 centre = ItemControlPosition();
  offsetMoveItem = {0, 0, MousePosition().z - centre.z};
  positionStart = centre;
  // Taking the touches now keeps the next frame from re-anchoring the drag, which would
  // leave the new layer off the finger on a touch screen.
  touchCount = world().input().touchCount;
  moveItem = true;
  StopAutoOffItem();
}

}  // namespace tarvik
