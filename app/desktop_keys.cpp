/*
 * Turns keys and the wheel into Manager commands and direct edits of the selected layer. update
 * works through its checks in order: blocked input, the end of a gesture, the pop-up, Esc on the
 * camera screen, then keys and wheel; an earlier check can end the frame. Nudges and scales share
 * one gesture state: begin notes where the layer started, each step changes it at once, and
 * finishGesture records a single history step.
 */
#include "app/desktop_keys.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ads/google_ads.h"
#include "app/canvas_gate.h"
#include "app/manager.h"
#include "app/menu.h"
#include "canvas/control_item.h"
#include "input/scroll_view.h"
#include "notice/notice.h"
#include "platform/core/math.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/gallery_service.h"
#include "platform/services/share_service.h"

namespace tarvik {

namespace {

using tv::Key;

bool isArrow(Key k) {
  return k == Key::left || k == Key::right || k == Key::up || k == Key::down;
}

// A layer stays between these sizes (world units, its longer side) under the wheel.
constexpr float kSmallest = 0.25f, kLargest = 200.0f;

}  // namespace

void DesktopKeys::start() {
  manager = getComponent<Manager>();
  menu = getComponent<Menu>();
  controlItem = getComponent<ControlItem>();
  canvasGate = getComponent<CanvasGate>();
  notice = getComponent<Notice>();
}

bool DesktopKeys::blocked() const {
  const GoogleAds* ads = GoogleAds::Instance.get();
  // advertState() is a C string, so it is compared by its text; comparing the pointers would be
  // unreliable.
  if (ads && std::strcmp(ads->advertState(), "showing") == 0) return true;
  const tv::GalleryService* gallery = world().service<tv::GalleryService>();
  const tv::ShareService* share = world().service<tv::ShareService>();
  return (gallery && gallery->picking()) || (share && share->sheetShown());
}

bool DesktopKeys::reachable(const tv::GameObject* button) const {
  if (canvasGate) return canvasGate->reachable(button);
  return button && button->activeInHierarchy();
}

void DesktopKeys::update() {
  if (!manager || !menu || !controlItem) return;
  tv::InputState& in = world().input();
  if (blocked()) {
    // The layer has already moved, so the step is recorded now instead of waiting until the advert
    // or sheet is gone.
    finishGesture();
    return;
  }
  // A gesture ends when the pointer goes down, another command comes, or it rests.
  const bool nudging = in.key && isArrow(in.key->key) && !in.key->ctrl;
  const bool turning = in.wheelCtrl && in.wheel.y != 0;
  const bool wheel = in.wheel.x != 0 || in.wheel.y != 0;
  // This runs before command(), so Ctrl+Z in the middle of a burst first records the burst and
  // then undoes it. Further arrow presses and Ctrl+wheel turns do not end a gesture here; begin()
  // ends it when the kind changes.
  if (gesture_ != Gesture::none && (in.pointerDown || (in.key && !nudging) || (wheel && !turning) ||
                                    world().time() - lastStep_ > gestureEnd))
    finishGesture();

  if (notice && notice->shown()) {
    // A held key counts once, so the Esc or Enter that is still down from before does not answer
    // the pop-up.
    if (in.key && !in.key->repeat && in.key->key == Key::escape) {
      manager->GiuLaiAnh();
      // The back key is spent on the pop-up.
      in.backDown = false;
    }
    if (in.key && !in.key->repeat && in.key->key == Key::enter) manager->HuyBoAnh();
    return;
  }
  if (in.key && !in.key->repeat && in.key->key == Key::escape &&
      reachable(menu->buttonSelectPhoto)) {
    // The camera screen has no back button of its own: Esc leaves it for the start screen, any
    // photo taken unused, and is spent there (the start screen would ask whether to quit).
    manager->SetStateMenu(MenuState::chooseImage);
    in.backDown = false;
    return;
  }
  if (in.key) command(*in.key);
  if (turning) {
    scale(in.wheel.y, in.wheelAt);
  } else if (wheel && !in.wheelCtrl) {
    for (ScrollView* list : lists) {
      if (!list->gameObject().activeInHierarchy() || !list->cameraView) continue;
      // The pointer is in screen pixels, so it is converted with each list's own camera before the
      // bounds test.
      if (list->InBound(list->cameraView->screenToWorldPoint({in.wheelAt.x, in.wheelAt.y, 0})))
        list->Wheel(in.wheel);
    }
  }
}

void DesktopKeys::command(const tv::KeyPress& k) {
  const Key key = k.key;
  // Arrows are handled before the repeat test below, so holding one keeps nudging.
  if (isArrow(key) && !k.ctrl) {
    const float step = k.shift ? 10.0f : 1.0f;
    nudge({key == Key::left    ? -step
           : key == Key::right ? step
                               : 0,
           key == Key::down ? -step
           : key == Key::up ? step
                            : 0});
    return;
  }
  // A command goes once for each press, not for a held key.
  if (k.repeat) return;
  Manager& m = *manager;
  const Menu& b = *menu;
  // Shift is ruled out here so that Ctrl+Shift+Z falls through to redo.
  if (k.ctrl && key == tv::letterKey('z') && !k.shift) {
    if (reachable(b.buttonUndo)) m.UnDo();
  } else if (k.ctrl && (key == tv::letterKey('z') || key == tv::letterKey('y'))) {
    if (reachable(b.buttonRedo)) m.ReDo();
  } else if (!k.ctrl && (key == Key::del || key == Key::backspace)) {
    if (reachable(b.buttonDelete)) m.DeleteImage();
  } else if (k.ctrl && key == tv::letterKey('d')) {
    if (reachable(b.buttonDuplicatesLayer)) m.DuplicateLayer();
  } else if (k.ctrl && key == tv::letterKey('s')) {
    // The preview's button is tried first; the editing screen's Save is used only when that one
    // cannot be reached.
    if (reachable(b.buttonSaveDisk))
      m.SaveImageToDisk(nullptr);
    else if (reachable(b.buttonSave))
      m.SaveImage();
  } else if (k.ctrl && key == tv::letterKey('o')) {
    if (reachable(b.buttonSelectImage))
      m.LoadImage();
    else if (reachable(b.buttonImportLayer))
      m.ImportLayer();
  }
}

tv::GameObject* DesktopKeys::movable() const {
  if (canvasGate && !canvasGate->open()) return nullptr;
  const Tool t = controlItem->tool();
  // Other tools leave the layer where it is. Of these three, nudge() also refuses zoom and scale()
  // also refuses move, so autoSelect alone allows both.
  if (t != Tool::autoSelect && t != Tool::move && t != Tool::zoom) return nullptr;
  return controlItem->ItemControl();
}

void DesktopKeys::nudge(tv::Vec2 pixels) {
  const tv::Camera* cam = controlItem->cameraView;
  if (!movable() || !cam || cam->pixelHeight() <= 0 || controlItem->tool() == Tool::zoom) return;
  begin(Gesture::nudge);
  // orthographicSize is half the view's height in world units: at size 5 and 1000 pixels, one
  // pixel is 0.01.
  const float unit = 2 * cam->orthographicSize() / static_cast<float>(cam->pixelHeight());
  controlItem->SetItemControlPosition(controlItem->ItemControlPosition() +
                                      tv::Vec3(pixels * unit, 0.0f));
}

void DesktopKeys::scale(float notches, tv::Vec2 at) {
  tv::GameObject* layer = movable();
  const tv::Camera* cam = controlItem->cameraView;
  if (!layer || !cam || controlItem->tool() == Tool::move) return;
  const auto* shape = layer->getComponent<tv::Collider2D>();
  const auto* look = layer->getComponent<tv::SpriteRenderer>();
  // The layer scales only with the pointer over its collider, so Ctrl+wheel beside it does
  // nothing.
  if (!shape || !look || !look->sprite() ||
      !shape->overlapPoint(cam->screenToWorldPoint({at.x, at.y, 0}).xy()))
    return;
  begin(Gesture::scale);
  tv::Transform& t = layer->transform();
  const tv::Rect px = look->sprite()->rect();
  // The longer side in world units at scale 1: 512 pixels at 100 pixels per unit give 5.12.
  const float side = std::max(px.width, px.height) / look->sprite()->pixelsPerUnit();
  const tv::Vec3 lossy = t.lossyScale();
  const float now = side * std::max(std::abs(lossy.x), std::abs(lossy.y));
  // A layer scaled to zero would make the limits below divide by zero; no step results, since the
  // scale is unchanged.
  if (!(now > 0)) return;
  // The limits are turned into factors of the present size. Two notches ask for 1.1 squared, 1.21;
  // a layer of 180 units may grow by only 200 / 180, about 1.11, and so stops at 200.
  const float f = std::clamp(std::pow(scalePerNotch, notches), kSmallest / now, kLargest / now);
  const tv::Vec3 s = t.localScale();
  // The pivot is the picture's centre, so the layer grows about it.
  t.setLocalScale({s.x * f, s.y * f, s.z});
}

void DesktopKeys::begin(Gesture g) {
  if (gesture_ != g) {
    // The other kind of gesture is recorded before its start values are overwritten.
    finishGesture();
    gesture_ = g;
    if (tv::GameObject* layer = controlItem->ItemControl()) {
      startCentre_ = controlItem->ItemControlPosition();
      startScale_ = layer->transform().localScale();
    }
    // Holds off the layer's automatic switching off while the gesture lasts; finishGesture() calls
    // AutoTurnOffItem() to start it again.
    controlItem->StopAutoOffItem();
  }
  // Renewed at every step, so the gestureEnd pause is counted from the last step, not the first.
  lastStep_ = world().time();
}

void DesktopKeys::finishGesture() {
  if (gesture_ == Gesture::none) return;
  const Gesture g = gesture_;
  // Cleared before SaveStep() is called, so a call back into this method finds nothing left to
  // record.
  gesture_ = Gesture::none;
  tv::GameObject* layer = controlItem ? controlItem->ItemControl() : nullptr;
  if (!layer || !manager) return;
  // A layer brought back exactly to where it started adds no history step.
  const bool changed = g == Gesture::nudge ? controlItem->ItemControlPosition() != startCentre_
                                           : layer->transform().localScale() != startScale_;
  if (changed) manager->SaveStep();
  controlItem->AutoTurnOffItem();
}

}  // namespace tarvik
