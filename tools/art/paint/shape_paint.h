// The platform's shape painters over the generator's float pictures: a look (a straight
// colour at each point, in pixels from the middle of an area, y up) composited onto the
// pixels of that area.
#pragma once

#include "platform/core/math.h"
#include "tools/art/paint/image.h"

namespace tarvik::art {

// Paints fn over the pixels of area that lie in img, source-over onto what they hold.
template <class Fn>
void paintOver(Image& img, const PixelRect& area, const Fn& fn) {
  const PixelRect r = area.intersect(img.rect());
  const float cx = (area.x0 + area.x1) * 0.5f, cy = (area.y0 + area.y1) * 0.5f;
  for (int y = r.y0; y < r.y1; ++y) {
    tv::Color* row = img.row(y);
    for (int x = r.x0; x < r.x1; ++x) {
      const tv::Color c = fn(tv::Vec2{x + 0.5f - cx, cy - (y + 0.5f)});
      if (c.a <= 0) continue;
      tv::Color& d = row[x];
      const float k = 1 - c.a;
      d = {c.r * c.a + d.r * k, c.g * c.a + d.g * k, c.b * c.a + d.b * k, c.a + d.a * k};
    }
  }
}

}  // namespace tarvik::art
