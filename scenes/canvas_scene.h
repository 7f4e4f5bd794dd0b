// The canvas part of the "Main" scene: the hub's editing components, the background layer,
// the selection frame with its handles, the canvas bound box, and the layer buttons shown
// while something is selected.
#pragma once

#include "platform/core/math.h"

namespace tv {
class GameObject;
}

namespace tarvik {

struct MainScene;
class ControlItem;

// Collision layers of the canvas.
inline constexpr int kLayerLayers = 8;   // the background and every layer: pickable
inline constexpr int kLayerHandles = 9;  // the selection frame's handles

// The canvas area on the reference 9:16 screen, in cameraMain's world units: between the
// top bar and the row of layer buttons. Presses outside it start no gesture.
inline constexpr float kCanvasTop = 4.1f;
inline constexpr float kCanvasBottom = -2.0f;
// The row of layer buttons, just under the canvas area (cameraUI's units, from its centre).
inline constexpr float kLayerButtonsY = -2.45f;

struct CanvasScene {
  ControlItem* controlItem = nullptr;
  tv::GameObject* mainBG = nullptr;
};

// Adds the canvas to the scene. The hub object must exist; call once per scene build.
CanvasScene buildCanvasScene(MainScene& scene);

}  // namespace tarvik
