// Lays the scene out for the screen it is shown on, and again whenever the screen's size
// changes: the cameras get the layout's scale, then every area of the scene places its own
// pieces from the layout (each area's builder registers how). A few pieces follow what they
// show every frame (the start screen's buttons, the camera's live view, the erase screen's
// shade and guard); those register a frame step. It runs before the rest of the scene in each
// frame, so a frame's touches meet the layout that frame draws.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/component.h"
#include "scenes/screen_layout.h"

namespace tv {
class Camera;
}

namespace tarvik {

class CanvasView;

class LayoutDirector : public tv::Component {
 public:
  using Step = std::function<void(const ScreenLayout&)>;

  // --- set in the scene
  std::vector<tv::Camera*> interfaceCameras;  // shown at the interface's scale
  std::vector<tv::Camera*> libraryCameras;    // at the library's scale
  CanvasView* canvasView = nullptr;

  // How an area places its pieces for a layout.
  void onLayout(Step step) { arrangers_.push_back(std::move(step)); }
  // What an area adjusts every frame.
  void everyFrame(Step step) { frameSteps_.push_back(std::move(step)); }

  void update() override;
  // Lays the scene out for this screen size now.
  void Arrange(int width, int height);

 private:
  std::vector<Step> arrangers_;
  std::vector<Step> frameSteps_;
  ScreenLayout layout_;
  int width_ = -1, height_ = -1;
};

}  // namespace tarvik
