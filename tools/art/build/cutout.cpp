#include "tools/art/build/cutout.h"

#include <algorithm>
#include <cmath>

#include "tools/art/paint/resample.h"

namespace tarvik::art {

namespace {

constexpr float kProbeExtent = 4000;      // units either side of the origin
constexpr int kProbeSize = 256;           // pixels of the coarse pass
constexpr int kSupersample = 2;           // the fine pass is drawn this much larger
constexpr float kCropAlpha = 3.0f / 255;  // fainter fringes are not worth a margin

struct Box {
  float x0, y0, x1, y1;
};

// Extent of the drawing in its own units, from a coarse rendering; grows until the found
// extent is fine enough to place the real rendering well.
bool probe(const Drawing& draw, Box& box) {
  float extent = kProbeExtent;
  float cx = 0, cy = 0;
  for (int pass = 0; pass < 3; ++pass) {
    Image coarse(kProbeSize, kProbeSize);
    const float s = kProbeSize / (2 * extent);
    Painter p(coarse, Affine::translation(kProbeSize * 0.5f, kProbeSize * 0.5f) *
                          Affine::scaling(s, s) * Affine::translation(-cx, -cy));
    draw(p);
    const PixelRect r = coarse.alphaBounds(0.5f / 255);
    if (r.empty()) return false;
    auto unit = [&](int px, float c) {
      return (static_cast<float>(px) - kProbeSize * 0.5f) / s + c;
    };
    box = {unit(r.x0 - 1, cx), unit(r.y0 - 1, cy), unit(r.x1 + 1, cx), unit(r.y1 + 1, cy)};
    const float size = std::max(box.x1 - box.x0, box.y1 - box.y0);
    if (size * s > kProbeSize * 0.25f) return true;
    // Small drawing: look again, closer.
    cx = (box.x0 + box.x1) * 0.5f;
    cy = (box.y0 + box.y1) * 0.5f;
    extent = size;
  }
  return true;
}

}  // namespace

Image renderCutout(const Drawing& draw, int longestSide) {
  Box box{};
  if (longestSide <= 0 || !probe(draw, box)) return {};
  const float w = box.x1 - box.x0, h = box.y1 - box.y0;
  const float s = static_cast<float>(longestSide * kSupersample) / std::max(w, h);
  const int pad = 4 * kSupersample;
  Image fine(static_cast<int>(std::ceil(w * s)) + 2 * pad,
             static_cast<int>(std::ceil(h * s)) + 2 * pad);
  {
    Painter p(fine, Affine::translation(pad, pad) * Affine::scaling(s, s) *
                        Affine::translation(-box.x0, -box.y0));
    draw(p);
  }
  const PixelRect r = fine.alphaBounds(kCropAlpha);
  if (r.empty()) return {};
  const Image cropped = fine.crop(r);
  const int cw = cropped.width(), ch = cropped.height();
  int ow, oh;
  if (cw >= ch) {
    ow = longestSide;
    oh = std::max(1, static_cast<int>(std::lround(static_cast<double>(ch) * longestSide / cw)));
  } else {
    oh = longestSide;
    ow = std::max(1, static_cast<int>(std::lround(static_cast<double>(cw) * longestSide / ch)));
  }
  return resizeArea(cropped, ow, oh);
}

}  // namespace tarvik::art
