// One layer as it was when a history step was recorded.
#pragma once

#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/render/sprite.h"

namespace tarvik {

struct StateLayer {
  // Shared with the layer: sprites never change once made.
  tv::SpritePtr Image;
  // A private copy of the layer's mask, owned by the history and never given to a layer.
  tv::TexturePtr mask;
  tv::Vec3 Position;        // world position, depth included
  tv::Vec3 Scale;           // local scale; a negative component is a flip
  tv::Vec3 Rotation;        // world Euler angles in degrees
  bool active = false;      // the object's own active flag
  bool isSelected = false;  // it was the controller's selection
};

}  // namespace tarvik
