// The painter's picture (premultiplied float colours, rows top down) to and from the
// platform's pixel buffer (8-bit straight alpha, rows bottom up), which the PNG codec and
// the app read.
#pragma once

#include "platform/image/texture.h"
#include "tools/art/paint/image.h"

namespace tarvik::art {

// The picture as an RGBA32 texture; a picture larger than a texture may be gives the
// empty texture (logged).
tv::Texture2D toTexture(const Image& img);
// The other way: a texture as a picture to paint on.
Image fromTexture(const tv::Texture2D& tex);

}  // namespace tarvik::art
