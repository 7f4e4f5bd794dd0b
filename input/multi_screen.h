// Adapts the scene, laid out for a 9:16 portrait screen, to the real screen. On a camera it
// keeps the visible width and lets the visible height follow the screen; on an interface
// element it keeps the element's place relative to the top, the bottom or the centre of a
// camera's view; on a background or board it stretches the object. Runs again whenever the
// screen's height-to-width ratio changes, always from the values the scene placed.
#pragma once

#include "input/anchor.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tv {
class Camera;
}

namespace tarvik {

class MultiScreen : public tv::Component {
 public:
  bool log = false;
  float ratioDefault = 0.5625f;  // width over height of the reference screen
  bool UI = false;               // placed by anchor; otherwise scaled (isBG, isBoard)
  bool isBG = false;
  bool isBoard = false;
  tv::Camera* cameraLookAt = nullptr;  // set in the scene (interface mode)
  Anchor anchor = Anchor::None;
  float sizeCamreraLookAt = 0.0f;  // the look-at camera's reference half-height
  tv::Vec3 rootPostion;            // world position as the scene placed it
  tv::Vec3 rootLocalScale;         // local scale as the scene placed it
  float rootSizeCamera = 0.0f;     // this object's camera's half-height as the scene set it
  float ratioScreenOld = 0.0f;     // height over width at the last adaptation

  void awake() override;
  void start() override;
  void update() override;

  // Places or scales the object for the current screen.
  void AnchorUI();
  // A camera on this object gets the half-height r x rootSizeCamera.
  void ResizeCamera();
  void OnResize();

 private:
  // (ratioDefault x H) / W: 1 on the reference shape, above 1 on a taller screen.
  float ratio() const;
};

}  // namespace tarvik
