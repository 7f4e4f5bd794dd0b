// The composition snapshot: moves the canvas onto the capture stage, frames it with the
// capture camera, puts the watermark at the framing's lower-left corner, reads the drawn
// pixels at the end of the frame into a new texture, shows it as the preview and puts the
// canvas back where it was.
#pragma once

#include <functional>

#include "platform/core/math.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace tv {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace tv

namespace tarvik {

class TakePhoto : public tv::Component {
 public:
  // --- set in the scene
  tv::Camera* cameraMain = nullptr;          // its size sets the preview's size
  tv::Camera* cameraView = nullptr;          // the capture camera, with a CameraFitObject
  tv::GameObject* imageBG = nullptr;         // the canvas: the background layer and its layers
  tv::SpriteRenderer* showImage = nullptr;   // the preview picture; its parent is the panel
  tv::GameObject* sceneTakePhoto = nullptr;  // the capture stage
  tv::GameObject* waterMask = nullptr;
  tv::Camera* cameraMask = nullptr;  // draws the watermark
  // Told when a new picture shows in the preview, after its size is set (the scene fits it
  // between the preview's bars).
  std::function<void()> onShown;

  // The canvas's local position while it stands on the stage.
  tv::Vec3 imagePos;

  // Prepares the stage and starts the read-back; the picture arrives at the end of the
  // frame. A call while a snapshot is under way is ignored.
  void SavePhoto();
  // Waits for the end of the frame, reads the capture camera's pixels into the preview,
  // then runs onDone.
  tv::Routine TakeScreenShot(std::function<void()> onDone);
  // The last snapshot, or none before the first.
  tv::TexturePtr GetImage() const;
  // Hides the preview panel.
  void ExitPreview();
  // A snapshot is waiting for the end of the frame.
  bool capturing() const;

 private:
  bool configured() const;
  tv::GameObject* previewPanel() const;
  // Reads the capture camera's rectangle into the preview; false (logged) when it cannot.
  bool readPreview();

  tv::RoutineHandle shot_;
};

}  // namespace tarvik
