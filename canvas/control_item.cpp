#include "canvas/control_item.h"

#include <vector>

#include "canvas/border_sprite.h"
#include "canvas/canvas_dump.h"
#include "canvas/save_step.h"
#include "canvas/step_recorder.h"
#include "platform/core/log.h"
#include "platform/host/state_dump.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace tarvik {

namespace {

void setWorldZ(tv::Transform& t, float z) {
  tv::Vec3 p = t.position();
  p.z = z;
  t.setPosition(p);
}

void setShown(tv::GameObject* go, bool shown) {
  if (go) go->setActive(shown);
}

}  // namespace

void ControlItem::awake() {
  manager = getComponent<StepRecorder>();
  if (!configured())
    tv::logError("ControlItem on '" + gameObject().name() +
                 "' lacks its camera, frame, background or canvas box; gestures are off");
}

void ControlItem::start() {
  auto* dump = world().service<tv::StateDump>();
  auto* history = getComponent<SaveStep>();
  if (dump && history) addCanvasDumpFields(*dump, *this, *history);
}

bool ControlItem::configured() const {
  return cameraView && borderSprite && mainBG && boxBound;
}

void ControlItem::update() {
  if (!configured()) return;
  // The tool is read anew before each gesture: picking a locked layer stops the others.
  if (tool() == Tool::pick || tool() == Tool::lockLayer || tool() == Tool::autoSelect) PickItem();
  if (tool() == Tool::move || tool() == Tool::autoSelect) MoveItem();
  if (tool() == Tool::zoom || tool() == Tool::autoSelect) ZoomItem();
  if (tool() == Tool::rotate || tool() == Tool::autoSelect) RotateItem();
}

// ---------------------------------------------------------------- properties

void ControlItem::setTool(Tool t) {
  toolSave = t;
  SetItemControl(ItemControl());
  if (buttonLocklayer) {
    if (auto* sr = buttonLocklayer->getComponent<tv::SpriteRenderer>())
      sr->setSprite(stateLockLayer[t == Tool::lockLayer ? 1 : 0]);
  }
  setShown(buttonHandleLayer, t != Tool::erase && ItemControl() != nullptr);
}

void ControlItem::SetItemControl(tv::GameObject* v) {
  tv::GameObject* current = ItemControl();
  // A drag, resize or turn holds a grip taken on the layer it began on (its place and depth):
  // another selection ends it rather than carrying the new one off by that grip.
  if (v != current) moveItem = zoomItem = rotateItem = false;
  if (current && current != mainBG) setWorldZ(current->transform(), 0);
  if (v) {
    if (v != mainBG) {
      setWorldZ(v->transform(), -1);
      setShown(deleteLayer, true);
    } else {
      setShown(deleteLayer, false);
    }
    if (borderSprite) {
      borderSprite->transform().setPosition(tv::Vec3::zero());
      borderSprite->SetBorder(v->getComponent<tv::SpriteRenderer>(), this);
    }
  } else {
    setShown(deleteLayer, false);
    if (borderSprite) {
      borderSprite->gameObject().setActive(false);
      borderSprite->transform().setPosition({0, 0, -100});
    }
  }
  setShown(buttonHandleLayer, v != nullptr);
  itemControl = tv::handleOf(v);
}

bool ControlItem::IsTransformItem() const {
  return moveItem || zoomItem || rotateItem || tool() == Tool::lockLayer || tool() == Tool::erase;
}

tv::Vec3 ControlItem::MousePosition() const {
  if (!cameraView) return {};
  const tv::Vec2 p = world().input().pointer;
  return cameraView->screenToWorldPoint({p.x, p.y, 0});
}

tv::Vec3 ControlItem::ItemControlPosition() const {
  tv::GameObject* sel = ItemControl();
  if (!sel) return {};
  const tv::Vec3 at = sel->transform().position();
  const auto* collider = sel->getComponent<tv::Collider2D>();
  if (!collider) return at;
  const tv::Vec3 c = collider->bounds().center;
  return {c.x, c.y, at.z};
}

void ControlItem::SetItemControlPosition(tv::Vec3 v) {
  tv::GameObject* sel = ItemControl();
  if (!sel) return;
  tv::Transform& t = sel->transform();
  t.setPosition(v - (ItemControlPosition() - t.position()));
}

// ---------------------------------------------------------------- deselection

void ControlItem::StopAutoOffItem() {
  if (autoTurnOffItemControl) stopRoutine(autoTurnOffItemControl);
  autoTurnOffItemControl = {};
}

void ControlItem::AutoTurnOffItem() {
  if (tool() == Tool::erase) return;
  StopAutoOffItem();
  autoTurnOffItemControl = startRoutine(autoTurnOff());
}

tv::Routine ControlItem::autoTurnOff() {
  co_await tv::waitSeconds(2.5f);
  autoTurnOffItemControl = {};
  SetItemControl(nullptr);
}

// ---------------------------------------------------------------- queries

bool ControlItem::InBound() const {
  if (!boxBound) return false;
  const tv::Vec3 p = MousePosition();
  const tv::Bounds b = boxBound->bounds();
  return b.center.x - b.extents.x < p.x && p.x < b.center.x + b.extents.x &&
         b.center.y - b.extents.y < p.y && p.y < b.center.y + b.extents.y;
}

bool ControlItem::IsLayer(int layer, uint32_t mask) {
  const uint32_t bit = 1u << (static_cast<uint32_t>(layer) % 32u);
  return mask == (mask | bit);
}

tv::Collider2D* ControlItem::pickQuery() const {
  if (!cameraView) return nullptr;
  // The camera ray projected onto the canvas: its start is the query point, its direction
  // (zero for an orthographic camera looking along +z) the query direction.
  const tv::Ray ray = cameraView->screenPointToRay(world().input().pointer);
  tv::Collider2D* first =
      tv::physics2d::raycast(world(), ray.origin.xy(), ray.direction.xy()).collider;
  tv::GameObject* sel = ItemControl();
  if (!first || !sel || !IsLayer(first->gameObject().layer(), layerBorder)) return first;
  // A selection smaller than its handles lies under them, and they under each other: the
  // press goes to the nearest of the handles' centres and the selection's own. A tiny layer
  // can then still be taken and moved, and no stretch starts from a press about its centre,
  // where the press point's distance from it, which the stretch divides by, is next to 0.
  const tv::Vec2 p = ray.origin.xy();
  auto away = [&](const tv::Collider2D& c) { return (c.bounds().center.xy() - p).magnitude(); };
  tv::Collider2D* best = first;
  float nearest = away(*first);
  for (tv::Collider2D* c : tv::physics2d::overlapPointAll(world(), p)) {
    if (!IsLayer(c->gameObject().layer(), layerBorder)) continue;
    const float d = away(*c);
    if (d < nearest) {
      best = c;
      nearest = d;
    }
  }
  tv::Collider2D* own = sel->getComponent<tv::Collider2D>();
  if (own && own->enabled() && (ItemControlPosition().xy() - p).magnitude() < nearest) return own;
  return best;
}

// ---------------------------------------------------------------- delete

void ControlItem::DeleteImage() {
  tv::GameObject* sel = ItemControl();
  if (!sel) return;
  if (sel != mainBG) sel->setActive(false);
  sel->transform().detach();
  SetItemControl(nullptr);
}

void ControlItem::DeleteAllLayer() {
  if (!mainBG) return;
  const std::vector<tv::Transform*> children = mainBG->transform().children();
  for (tv::Transform* child : children) {
    child->gameObject().setActive(false);
    child->detach();
  }
}

}  // namespace tarvik
