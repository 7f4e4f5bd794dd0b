#include "platform/render/pixman_transform.h"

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

}  // namespace tv
