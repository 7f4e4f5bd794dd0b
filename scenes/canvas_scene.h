// The canvas part of the "Main" scene: the background layer, the selection frame with its
// handles, the canvas bound box, and the row of layer buttons shown while something is
// selected.
#pragma once

namespace tarvik {

struct MainScene;

// The photo sources place the background this far above its parent's origin.
inline constexpr float kBackgroundLift = 1.1f;

// Adds the canvas to the scene and sets the layer controller's and the layer factory's
// scene values; sets scene.mainBG.
void buildCanvasScene(MainScene& scene);

}  // namespace tarvik
