// What a composition holds in pixels, and whether another layer still fits its budget. Past
// the budget, adding or duplicating a layer is refused instead of exhausting the machine.
#pragma once

#include <cstddef>

#include "platform/image/texture.h"

namespace tv {
class GameObject;
}

namespace tarvik {

class CreateLayer;
class SaveStep;

// Pixel bytes a composition may hold: its pictures, its layers' masks and the history's.
inline constexpr size_t kCompositionBudget = size_t{1} << 30;

// Bytes of every picture and mask the composition holds, each texture counted once: the
// background's, every pooled layer's (shown or hidden) and every history step's.
size_t compositionBytes(const tv::GameObject* mainBG, const CreateLayer& layers,
                        const SaveStep& history);

struct LayerRoom {
  size_t held = 0;   // what the composition holds now
  size_t added = 0;  // what a new layer adds at most
  bool fits = false;
};

// Whether a new layer of picture fits within budget. It adds its mask and the history's copy
// of it, and the picture itself unless the composition holds it already.
LayerRoom roomForLayer(const tv::GameObject* mainBG, const CreateLayer& layers,
                       const SaveStep& history, const tv::Texture2D& picture, size_t budget);

}  // namespace tarvik
