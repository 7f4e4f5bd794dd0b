#include "scenes/layout_director.h"

#include "input/canvas_view.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace tarvik {

void LayoutDirector::update() {
  const int w = world().screenWidth(), h = world().screenHeight();
  // A screen without area (a minimised window) keeps the last layout until it has one again.
  if (w <= 0 || h <= 0) return;
  if (w != width_ || h != height_) Arrange(w, h);
  for (const Step& step : frameSteps_) step(layout_);
}

void LayoutDirector::Arrange(int width, int height) {
  width_ = width;
  height_ = height;
  layout_ = layoutFor(width, height);
  for (tv::Camera* c : interfaceCameras) c->setOrthographicSize(layout_.half.y);
  for (tv::Camera* c : libraryCameras) c->setOrthographicSize(layout_.libraryHalf.y);
  if (canvasView) {
    canvasView->area = layout_.toScreen(layout_.canvas);
    canvasView->unit = layout_.unit;
    canvasView->Fit();
  }
  for (const Step& step : arrangers_) step(layout_);
}

}  // namespace tarvik
