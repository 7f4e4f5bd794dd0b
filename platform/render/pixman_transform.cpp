#include "platform/render/pixman_transform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace tv {

bool setPixmanTransform(pixman_image_t* img, const Affine2& m) {
  pixman_f_transform ft;
  pixman_f_transform_init_identity(&ft);
  ft.m[0][0] = m.a;
  ft.m[0][1] = m.b;
  ft.m[0][2] = m.e;
  ft.m[1][0] = m.c;
  ft.m[1][1] = m.d;
  ft.m[1][2] = m.f;
  pixman_transform_t t;
  if (!pixman_transform_from_pixman_f_transform(&t, &ft)) return false;
  return pixman_image_set_transform(img, &t);
}

namespace {

// Shrunk less than this a pixel is still about a texel: bilinear serves.
constexpr double kShrunkFrom = 1.05;
// Filter phases a texel, 2 to the power of this.
constexpr int kSubsampleBits = 4;

struct FreeParams {
  void operator()(pixman_fixed_t* p) const { std::free(p); }
};

}  // namespace

bool setPixmanSampling(pixman_image_t* img, const Affine2& toTexel) {
  // Texels a pixel's step moves across, along each texel axis.
  const double across = std::hypot(toTexel.a, toTexel.b), down = std::hypot(toTexel.c, toTexel.d);
  if (!(across > kShrunkFrom || down > kShrunkFrom))
    return pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
  int count = 0;
  const std::unique_ptr<pixman_fixed_t, FreeParams> params(
      pixman_filter_create_separable_convolution(
          &count, pixman_double_to_fixed(std::max(1.0, across)),
          pixman_double_to_fixed(std::max(1.0, down)), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
          PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, kSubsampleBits, kSubsampleBits));
  if (!params) return false;
  return pixman_image_set_filter(img, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params.get(), count);
}

}  // namespace tv
