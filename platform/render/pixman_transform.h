// An affine map handed to pixman as an image's transform (16.16 fixed point).
#pragma once

#include <pixman.h>

#include "platform/render/quad_mapping.h"

namespace tv {

// Sets img's transform to m, target pixels to image texels; false when m is
// beyond fixed point's range (a picture too far zoomed to sample).
bool setPixmanTransform(pixman_image_t* img, const Affine2& m);

// Sets how img is sampled through toTexel (target pixels to texels): bilinearly
// where a pixel spans at most about a texel; where it spans more (the image
// shrunk), with a box filter over its footprint, so that every texel counts
// (bilinear samples skip texels there, and a stroke one texel thin comes out
// faint or doubled by where it falls). False when pixman cannot make the
// filter.
bool setPixmanSampling(pixman_image_t* img, const Affine2& toTexel);

}  // namespace tv
