// Erase masks: RGBA32 textures stretched over a layer's sprite. Alpha 0 shows the layer's
// pixel, alpha 1 hides it; the colour channels carry nothing.
#pragma once

#include "platform/render/texture.h"

namespace tarvik {

// Every default mask is this wide, whatever the picture's size, so a mask copy and a brush
// stroke cost the same for large and small pictures of one shape.
inline constexpr int kMaskWidth = 256;
// The tallest mask a texture can hold; a taller one is squeezed to it.
inline constexpr int kMaskMaxHeight = 16384;

// Height of the default mask for a w x h picture: trunc(float(h * 256) / float(w)), kept
// within 1 .. kMaskMaxHeight so that very wide or very tall pictures still get a usable mask.
int defaultMaskHeight(int width, int height);

// A private copy of a mask: same size, RGBA32 without mipmaps, every pixel, uploaded.
tv::TexturePtr copyMask(const tv::Texture2D& source);

}  // namespace tarvik
