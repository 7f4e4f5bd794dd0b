// The texels of a magnified, turned quad that show inside a clip rectangle, to be scaled up
// (with filtering) to about one texel a pixel before the quad is drawn as triangles. SDL's
// software triangles sample the nearest texel, take each corner's texture coordinate in
// whole texels and shrink every triangle's texture by one texel, which at a large
// magnification shows as blocks, shifts and seams many pixels wide.
#pragma once

#include <optional>

#include "platform/render/screen_polygon.h"

namespace tv {

struct MagnifiedRegion {
  PixelRect texels;           // the source texels to scale up, rows top down
  int width = 0, height = 0;  // their scaled-up size in pixels
  // The region's corners on screen in ScreenQuad's order, texture coordinates running 0..1
  // over the scaled-up picture.
  ScreenQuad quad;
};

// nullopt unless the quad is a parallelogram whose texture shows more than `above` pixels a
// texel along one of its axes somewhere inside clip. The region is what shows plus a texel
// around (for filtering), scaled by the quad's own magnification (never below one), and
// shrunk evenly when it would exceed maxPixels in area or maxSide along a side.
std::optional<MagnifiedRegion> magnifiedRegion(const ScreenQuad& quad, int texWidth, int texHeight,
                                               const PixelRect& clip, float above, double maxPixels,
                                               int maxSide);

}  // namespace tv
