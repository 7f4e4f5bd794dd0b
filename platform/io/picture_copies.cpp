/*
 * Decodes a photo once at the larger bound asked for and derives the editing copy from those
 * pixels. A picture that already fits is passed on as the same texture, and decodePictureCopies
 * relies on that identity to tell whether a separate full copy is worth keeping.
 */
#include "platform/io/picture_copies.h"

#include <algorithm>
#include <cmath>

#include "platform/image/area_resize.h"

namespace tv {

TexturePtr shrinkToSide(const TexturePtr& picture, int side) {
  if (!picture || side <= 0) return picture;
  const int w = picture->width(), h = picture->height();
  const int longest = std::max(w, h);
  if (longest <= side) return picture;
  const double s = static_cast<double>(side) / longest;
  // A 4000x3000 picture at side 1000 becomes 1000x750; a 5000x2 one at side 100 would round to
  // height 0, so 1 is the floor.
  const int ow = std::clamp(static_cast<int>(std::lround(w * s)), 1, w);
  const int oh = std::clamp(static_cast<int>(std::lround(h * s)), 1, h);
  auto out = std::make_shared<Texture2D>(ow, oh, picture->format());
  AreaResizer<StraightRgba8> shrink(w, h, ow, oh, out->data(), ow);
  for (int y = 0; y < h; ++y)
    shrink.addRow(reinterpret_cast<const uint8_t*>(picture->data() + static_cast<size_t>(y) * w));
  out->setName(picture->name());
  out->apply();
  return out;
}

PictureCopies decodePictureCopies(const std::filesystem::path& path, int editingSide,
                                  int fullSide) {
  PictureCopies out;
  const bool both = fullSide > editingSide;
  ImageLoad load = decodeImageFile(path, both ? fullSide : editingSide);
  out.problem = load.problem;
  if (!load.texture) return out;
  out.editing = shrinkToSide(load.texture, editingSide);
  // Equal pointers mean nothing was shrunk, so full stays empty.
  if (both && out.editing != load.texture) out.full = std::move(load.texture);
  return out;
}

}  // namespace tv
