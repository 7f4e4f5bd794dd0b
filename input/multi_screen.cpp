/*
 * Records the scene's sizes and positions at the start, then compares the screen's shape every
 * frame and reapplies the layout when it differs. ratio() drives both halves: AnchorUI() places or
 * scales the object, ResizeCamera() sets a camera on it.
 */
#include "input/multi_screen.h"

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

// Taken here and not in start(), because another MultiScreen's start() reads this value.
void MultiScreen::awake() {
  if (auto* camera = getComponent<tv::Camera>()) rootSizeCamera = camera->orthographicSize();
}

void MultiScreen::start() {
  rootLocalScale = transform().localScale();
  rootPostion = transform().position();
  if (cameraLookAt) {
    const auto* other = cameraLookAt->getComponent<MultiScreen>();
    sizeCamreraLookAt = other ? other->rootSizeCamera : cameraLookAt->orthographicSize();
  }
  ratioScreenOld = ratioDefault;
}

void MultiScreen::update() {
  const int w = world().screenWidth();
  const int h = world().screenHeight();
  // A screen without area (a minimised window) has no shape to adapt to; waiting for a real
  // one keeps the scene's values free of infinities.
  if (w <= 0 || h <= 0) return;
  // Only the shape counts: going from 540 x 960 to 1080 x 1920 changes nothing.
  const float q = static_cast<float>(h) / static_cast<float>(w);
  if (q == ratioScreenOld) return;
  ratioScreenOld = q;
  AnchorUI();
  ResizeCamera();
}

float MultiScreen::ratio() const {
  return (ratioDefault * static_cast<float>(world().screenHeight())) /
         static_cast<float>(world().screenWidth());
}

void MultiScreen::AnchorUI() {
  const float r = ratio();
  if (!UI) {
    tv::Vec3 s = transform().localScale();
    const tv::Vec3& root = rootLocalScale;
    // A background alone follows the view's height; its width stays, as the visible width does.
    if (isBG && !isBoard) {
      s.y = r * root.y;
    } else if (!isBG && isBoard) {
      if (r < 1.0f) {
        s.x = r * root.x;
        s.y = r * root.y;
      }
    } else if (isBG && isBoard) {
      if (r < 1.0f)
        s.x = root.x / r;
      else
        s.y = r * root.y;
    }
    transform().setLocalScale(s);
    return;
  }

  if (!cameraLookAt) {
    tv::logError("Chua gan camera vao doi tuong " + gameObject().name());
    return;
  }
  const tv::Vec3& root = rootPostion;
  const float s = sizeCamreraLookAt;
  switch (anchor) {
    case Anchor::None: {
      // The distance from the camera's centre scales with r: c = 0, root.y = 4 and r = 1.25 give y
      // = 5.
      const float c = cameraLookAt->transform().position().y;
      transform().setPosition({root.x, c + r * (root.y - c), root.z});
      break;
    }
    case Anchor::Top:
      // The view's top edge moves by (r - 1) * s, 1.25 units for s = 5 and r = 1.25, and the
      // element moves with it.
      transform().setPosition(root + tv::Vec3(0.0f, (r - 1.0f) * s, 0.0f));
      break;
    case Anchor::Bottom:
      transform().setPosition(root - tv::Vec3(0.0f, (r - 1.0f) * s, 0.0f));
      break;
  }
}

// A half-height of 5 becomes 6.25 on a 1080 x 2400 screen; the half-width stays 2.8125.
void MultiScreen::ResizeCamera() {
  if (auto* camera = getComponent<tv::Camera>())
    camera->setOrthographicSize(ratio() * rootSizeCamera);
}

void MultiScreen::OnResize() {
  AnchorUI();
  ResizeCamera();
}

}  // namespace tarvik
