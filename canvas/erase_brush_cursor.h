// The brush's outline on the canvas: a ring the size of the brush on the layer being
// erased, stretched and turned with the layer. It follows the finger while a stroke is under
// way, and stands on the layer's centre while the brush-size slider is held or has the
// keyboard's focus, so the user sees the size being chosen.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tarvik {

class EraseImage;
class Slider;

class EraseBrushCursor : public tv::Component {
 public:
  // --- set in the scene
  EraseImage* eraser = nullptr;
  Slider* slider = nullptr;
  tv::GameObject* ring = nullptr;  // the drawn ring, a child of this object
  float ringDiameter = 1.0f;       // the ring sprite's diameter in world units at scale 1
  float depth = -3.0f;             // world z, in front of the lifted layer

  void update() override;
};

}  // namespace tarvik
