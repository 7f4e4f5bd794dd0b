/*
 * Feeds the source's rows from first to last to the area resizer, which writes into the new image;
 * an empty source leaves that image as created.
 */
#include "tools/art/paint/resample.h"

#include "platform/image/area_resize.h"

namespace tarvik::art {

Image resizeArea(const Image& src, int width, int height) {
  Image out(width, height);
  if (src.empty() || out.empty()) return out;
  tv::AreaResizer<tv::PremultipliedColors> resize(src.width(), src.height(), width, height,
                                                  out.row(0), width);
  for (int y = 0; y < src.height(); ++y) resize.addRow(src.row(y));
  return out;
}

}  // namespace tarvik::art
