// Keeps the sprite drawn on this object whole inside an area of its parent, as large as fits
// and centred: every frame, and at once when told its picture changed. The preview shows its
// picture this way between its bars.
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace tarvik {

class FitSprite : public tv::Component {
 public:
  tv::Rect area;  // in the parent's units

  void update() override;
  // Places the sprite now.
  void Fit();
};

}  // namespace tarvik
