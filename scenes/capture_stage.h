// The capture stage: where the canvas stands while a snapshot is drawn, with the capture
// camera and the watermark that cameraMask draws on top.
#pragma once

namespace tarvik {

struct MainScene;

void buildCaptureStage(MainScene& scene);

}  // namespace tarvik
