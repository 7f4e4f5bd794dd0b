// The erase screen of the "Main" scene: what shows while a layer is open for erasing (a
// light shade over the other layers, the brush's outline, and, in place of the layer buttons,
// the brush-size slider with the done button), the touch surface the eraser's rays hit, and
// the eraser itself on the hub with its scene values.
#pragma once

namespace tarvik {

struct MainScene;

// The depth the layer being erased is lifted to: in front of every other layer, behind its
// selection frame.
inline constexpr float kEraseDepth = -0.5f;

void buildEraseScreen(MainScene& scene);

}  // namespace tarvik
