// Steps shared by the two photo sources when a picture becomes the background layer.
#pragma once

#include "platform/render/renderers.h"

namespace tarvik {

// Takes every 2D collider off the background (disabled at once, destroyed at the end of the
// frame, so no query meets the old picture's shape) and adds a new one of kind C, which
// fits itself to the new sprite when it is created.
template <class C>
void renewCollider(tv::SpriteRenderer& image);

// Scaled s on all axes, at the local position (0, 1.1, 1), unrotated in the world. A scene
// with a canvas view shrinks s where the photo would not fit its free area whole, and the view
// keeps the photo whole from then on.
void placeBackground(tv::SpriteRenderer& image, float s);

// The stored tool autoSelect, then a fresh clear mask.
void resetBackgroundLayer(tv::SpriteRenderer& image);

}  // namespace tarvik
