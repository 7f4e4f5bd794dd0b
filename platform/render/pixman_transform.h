// An affine map handed to pixman as an image's transform (16.16 fixed point).
#pragma once

#include <pixman.h>

#include "platform/render/quad_mapping.h"

namespace tv {

// Sets img's transform to m, target pixels to image texels; false when m is beyond fixed
// point's range (a picture too far zoomed to sample).
bool setPixmanTransform(pixman_image_t* img, const Affine2& m);

}  // namespace tv
