// The canvas part of the "Main" scene: the background layer, the selection frame with its
// handles, the canvas bound box, and the row of layer buttons shown while something is
// selected.
#pragma once

namespace tarvik {

struct MainScene;

// The canvas area on the reference 9:16 screen, in cameraMain's world units: between the
// top bar and the thumbnail strip (on other shapes CanvasBounds keeps it there). Presses
// outside it start no gesture.
inline constexpr float kCanvasTop = 4.1f;
inline constexpr float kCanvasBottom = -1.9f;
// The row of layer buttons, at the bottom of the screen under the strip (from cameraUI's
// centre).
inline constexpr float kLayerButtonsY = -4.1f;

// Adds the canvas to the scene and sets the layer controller's and the layer factory's
// scene values; sets scene.mainBG.
void buildCanvasScene(MainScene& scene);

}  // namespace tarvik
