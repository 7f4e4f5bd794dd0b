// The camera screen: shows the device camera's live stream on a surface; the shutter
// freezes it and captures the screen as a picture; OK installs that picture as the
// background layer (sized like a gallery photo, with a box collider, no history step).
// The shutter pressed after a capture, or once the stream has stopped, starts the live
// view again. The camera runs only while the screen is up and the window shown: leaving the
// screen or the app lets the device go.
#pragma once

#include <array>
#include <memory>

#include "media/menu_state.h"
#include "platform/image/texture.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace tv {
class Camera;
class CameraStream;
class GameObject;
class Renderer;
class SpriteRenderer;
}  // namespace tv

namespace tarvik {

class ControlItem;

class LoadImageByCamera : public tv::Component {
 public:
  // --- set in the scene
  tv::Camera* cameraMain = nullptr;
  tv::SpriteRenderer* image = nullptr;  // the background layer
  tv::GameObject* button = nullptr;     // hidden in the frame the screen is captured
  tv::SpriteRenderer* buttonOk = nullptr;
  // [0] OK's look when a photo is ready, [1] when none is.
  std::array<tv::SpritePtr, 2> stateButton;
  tv::Renderer* screen = nullptr;  // the live-view surface
  // Shown on the camera screen while there is no live view and no photo (no camera, or it
  // went away); it carries the localised message.
  tv::GameObject* noCamera = nullptr;
  // --- looked up on the same object at creation
  ControlItem* controlItem = nullptr;
  SetStateMenuHook setStateMenu;

  tv::TexturePtr texture;  // the captured photo until it is installed or discarded
  std::shared_ptr<tv::CameraStream> webCam;

  // Also lets the camera go when the app ends, before the scene is taken down, and while its
  // window is hidden.
  void awake() override;
  // Keeps the live view's width in step with the stream's shape, and shows the centre of the
  // frame that has the view's shape, so the picture keeps its proportions.
  void update() override;
  // Stops the stream: leaving the app lets the camera go.
  void onDestroy() override;

  // Discards any photo and starts a live view of the default camera (stopping an earlier
  // stream first).
  void OpenWebcam();
  // Stops the stream and lets the device go (its light goes off), dropping a capture in
  // progress; any photo taken stays until the screen is opened again. For leaving the screen.
  void CloseWebcam();
  // The shutter: captures while the stream plays, else starts the live view again.
  void TakePhoto();
  // The capture, across one frame: hides `button`, reads the whole screen at the end of the
  // frame, stops the stream and keeps the picture.
  tv::Routine TakePhotoControl();
  // OK: installs the photo as the background, or shows the start screen when there is none.
  void SelectPhoto();
  void SetState(bool ok);
  // A capture is waiting for the end of the frame.
  bool capturing() const;

 private:
  // A live view stops while the window is hidden and starts again when it is shown.
  void windowHidden(bool hidden);
  void switchTo(MenuState s) const;
  void showNoCamera(bool shown) const;
  tv::TexturePtr captureScreen() const;
  // The part of the camera's own frame that the live view shows, for the saved picture.
  tv::TexturePtr frameShown() const;

  tv::TexturePtr fullFrame_;  // texture's full-resolution copy while it waits

  tv::RoutineHandle capture_;
  bool liveWhenShown_ = false;  // the window was hidden over a live view
};

}  // namespace tarvik
