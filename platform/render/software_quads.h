// Quads through SDL's software renderer (headless runs, or a window without a GPU), drawn the
// way that renderer gets them right and fast:
// - its triangles step through the texture in 32-bit fixed point, which overflows on large
//   textured triangles (they tear and read outside the texture) and on corners far off the
//   target, so quads are cut to the clip rectangle and to tiles small enough for the texture;
// - it turns pairs of triangles that look like screen rectangles into copies, which loses a
//   quarter turn of the picture, so triangles go one per call;
// - upright quads (mirrored or not) are drawn as texture copies: exact, filtered and fast;
// - its triangles sample the nearest texel and shrink each one's texture by a texel, so the
//   visible part of a magnified quad is first scaled up (filtered) to a texel a pixel;
// - its blended or tinted triangles cost about 25 ns a pixel against 5 for plain ones, so such
//   quads are drawn plain into a scratch target and that is copied over with blend and tint.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/screen_polygon.h"
#include "platform/render/upright_copy.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace tv {

class SoftwareQuads {
 public:
  explicit SoftwareQuads(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SoftwareQuads();
  SoftwareQuads(const SoftwareQuads&) = delete;
  SoftwareQuads& operator=(const SoftwareQuads&) = delete;

  // count / 4 quads, corners in ScreenQuad's order with texture v down, one colour each, from
  // texture t (nullptr: plain colour) inside clip, which must be the renderer's clip rectangle.
  void draw(SDL_Texture* t, const SDL_Vertex* verts, int count, const PixelRect& clip);

  // Times a quad was drawn through the blending target, or scaled up first; for tests and
  // benchmarks.
  uint64_t blendPasses() const { return blendPasses_; }
  uint64_t magnifyPasses() const { return magnifyPasses_; }

 private:
  struct Source;
  // A render target kept for reuse, grown as needed.
  struct Scratch {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  void fill(const PixelRect& r, const SDL_Color& c);
  void copy(const Source& s, const TexelCopy& c, const SDL_Color& colour);
  void polygon(const Source& s, const ScreenQuad& quad, const PixelRect& clip,
               const SDL_Color& colour);
  // The source and quad to draw a magnified quad with: its visible texels scaled up into the
  // magnifying target. False (draw the quad as it is) when it is not magnified or that fails.
  bool magnify(const Source& s, const ScreenQuad& quad, const PixelRect& clip, Source& out,
               ScreenQuad& shown);
  // tiles_ as triangles moved by -origin, one draw call each.
  void tileTriangles(const Source& s, int originX, int originY, const SDL_Color& colour);
  // The part of shape inside area as triangles, cut on a screen grid of the source's tile
  // size and moved by -origin, one draw call each. Cut corners lose their texture
  // coordinates' fractions, so textured quads take this way only when a texel is too long
  // for tiles.
  void cutTriangles(const Source& s, const ScreenPolygon& shape, const PixelRect& area, int originX,
                    int originY, const SDL_Color& colour);
  void triangle(const Source& s, const SDL_Vertex* corners);
  bool fit(Scratch& scratch, int width, int height);
  void setClip(const PixelRect& clip);
  void failed(int what, const char* doing);

  SDL_Renderer* renderer_;
  std::vector<ScreenQuad> tiles_;
  Scratch blending_, magnified_;
  uint32_t reported_ = 0;  // failures logged, one bit each
  uint64_t blendPasses_ = 0, magnifyPasses_ = 0;
};

}  // namespace tv
