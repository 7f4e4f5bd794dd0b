// The composition snapshot: moves the canvas onto the capture stage, frames it with the
// capture camera, puts the watermark at the framing's lower-left corner, records what the
// capture and watermark cameras show and puts the canvas back, all at once. The picture is
// then drawn offscreen, away from the main thread, at a size that does not depend on the
// window (the framing's shape, see exportSize), from the photos' full-resolution copies;
// the preview shows it scaled to the main camera's width as soon as it is drawn.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "media/export_size.h"
#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/scene/component.h"

namespace tv {
class Camera;
class GameObject;
class SpriteRenderer;
}  // namespace tv

namespace tarvik {

class FullResolution;

class TakePhoto : public tv::Component {
 public:
  using PictureHandler = std::function<void(const tv::TexturePtr&)>;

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
  // --- looked up on the same object at creation
  FullResolution* fullResolution = nullptr;

  // The canvas's local position while it stands on the stage.
  tv::Vec3 imagePos;

  void awake() override;

  // Shows the preview panel, frames and records the composition and starts drawing it.
  void SavePhoto();
  // Draws what was recorded: the preview first, then the picture to save; onDone runs when
  // the preview shows.
  void TakeScreenShot(std::function<void()> onDone);
  // The last snapshot's picture, or none before the first and while one is being drawn.
  tv::TexturePtr GetImage() const;
  // Runs handler with the picture once the snapshot under way is drawn (at once when it is;
  // with none when there is no snapshot or it could not be drawn).
  void WhenPictureReady(PictureHandler handler);
  // Hides the preview panel.
  void ExitPreview();
  // A snapshot is being drawn.
  bool capturing() const;
  // The size the last snapshot was drawn at.
  ExportSize lastExportSize() const { return size_; }

 private:
  bool configured() const;
  tv::GameObject* previewPanel() const;
  // The background photo's pixels per world unit, from its sharpest copy.
  float backgroundDensity() const;
  void showPreview(const tv::TexturePtr& preview);
  void finish(uint64_t generation, const tv::TexturePtr& picture);

  ExportSize size_;
  uint64_t generation_ = 0;  // of the snapshot being drawn or last drawn
  // The newest snapshot, as the drawing threads see it.
  std::shared_ptr<std::atomic<uint64_t>> latest_ = std::make_shared<std::atomic<uint64_t>>(0);
  bool drawing_ = false;
  tv::TexturePtr picture_;
  std::vector<PictureHandler> waiting_;
};

}  // namespace tarvik
