/*
 * Draws batches of quads through SDL, picking a route by the shape of each. draw() tries an
 * upright fill or copy first and hands what is left to polygon(), which may scale the visible
 * texels up, then cuts the quad into triangles and sends them straight to the screen or by way of
 * a scratch target. Both scratch passes switch the render target, the clip rectangle and a
 * texture's blend mode and put them back before going on, so they run one after the other, scaling
 * first. The scratch textures and the tile list are kept between calls.
 */
#include "platform/render/software_quads.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/render/magnified_region.h"
#include "platform/render/texel_tiles.h"

namespace tv {

namespace {

// The rasteriser multiplies a triangle's doubled fixed-point area (8 x its area in pixels)
// by texel coordinates in 32 bits; tiles keep that product under half of 2^31.
constexpr double kTexelAreaLimit = 268435456.0;

// Powers of two, since failed() gathers them in one mask; a new kind needs a bit of its own.
enum Failure : uint32_t {
  kFillFailed = 1,
  kCopyFailed = 2,
  kTriangleFailed = 4,
  kScratchFailed = 8,
  kTargetFailed = 16,
};

// Tiles also keep every corner drawn within this reach of the clip, far inside the
// rasteriser's fixed-point range.
constexpr int kMaxTile = 1024;

// Turned quads showing more pixels a texel than this are scaled up first, into a target of
// at most this many times the clip's area.
constexpr float kMagnifyAbove = 1.5f;
constexpr double kMagnifiedArea = 3.0;

constexpr SDL_Color kPlain{255, 255, 255, 255};

// The longer texture side sets the tile: 1024 texels give sqrt(2^28 / 1024) = 512 pixels, 4096
// give 256, and 256 or fewer reach kMaxTile. The inner max with 1 keeps a zero size from dividing
// by zero.
int tileFor(int width, int height) {
  const double side = std::max(1, std::max(width, height));
  return std::clamp(static_cast<int>(std::sqrt(kTexelAreaLimit / side)), 1, kMaxTile);
}

bool plain(const SDL_Color& c) {
  return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

SDL_Rect sdlRect(const PixelRect& r) {
  return {r.x0, r.y0, r.width(), r.height()};
}

}  // namespace

// What a quad is drawn from. blend is the mode to put back after a pass has switched it; magnify()
// fills in a second one that points at its scratch texture.
struct SoftwareQuads::Source {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  int tile = kMaxTile;  // pixels a side
};

// The renderer must still be alive here, since destroying it frees its textures too.
SoftwareQuads::~SoftwareQuads() {
  for (Scratch* s : {&blending_, &magnified_})
    if (s->texture) SDL_DestroyTexture(s->texture);
}

// Logs the first failure of each kind, so that one recurring every frame does not flood the log.
// Call it straight after the SDL call that failed, before another replaces the error text.
void SoftwareQuads::failed(int what, const char* doing) {
  if (reported_ & static_cast<uint32_t>(what)) return;
  reported_ |= static_cast<uint32_t>(what);
  logError(std::string("software drawing: cannot ") + doing + ": " + SDL_GetError());
}

void SoftwareQuads::setClip(const PixelRect& clip) {
  const SDL_Rect r = sdlRect(clip);
  SDL_RenderSetClipRect(renderer_, &r);
}

void SoftwareQuads::draw(SDL_Texture* t, const SDL_Vertex* verts, int count,
                         const PixelRect& clip) {
  if (clip.empty()) return;
  Source s;
  s.texture = t;
  if (t) {
    // Asked once for the whole batch; if it fails, none of the quads is drawn.
    if (SDL_QueryTexture(t, nullptr, nullptr, &s.width, &s.height) != 0 ||
        SDL_GetTextureBlendMode(t, &s.blend) != 0) {
      failed(kCopyFailed, "read a texture");
      return;
    }
    s.tile = tileFor(s.width, s.height);
  }
  for (int q = 0; q + 3 < count; q += 4) {
    ScreenQuad quad;
    for (size_t i = 0; i < 4; ++i) {
      const SDL_Vertex& v = verts[q + static_cast<int>(i)];
      quad[i] = {{v.position.x, v.position.y}, {v.tex_coord.x, v.tex_coord.y}};
    }
    const SDL_Color colour = verts[q].color;
    if (colour.a == 0) continue;
    if (!t) {
      // A result that is present but empty means upright and out of sight: the quad is finished
      // and must not fall through to polygon().
      if (const auto r = uprightRect(quad, clip)) {
        if (!r->empty()) fill(*r, colour);
        continue;
      }
    } else if (const auto c = uprightCopy(quad, s.width, s.height, clip)) {
      if (!c->dst.empty()) copy(s, *c, colour);
      continue;
    }
    polygon(s, quad, clip, colour);
  }
}

void SoftwareQuads::fill(const PixelRect& r, const SDL_Color& c) {
  // At alpha 255 blending would give the same pixels for more work.
  SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  const SDL_Rect rect = sdlRect(r);
  if (SDL_RenderFillRect(renderer_, &rect) != 0) failed(kFillFailed, "fill a rectangle");
}

void SoftwareQuads::copy(const Source& s, const TexelCopy& c, const SDL_Color& colour) {
  // The tint stays on the texture after the copy, so it is set every time, and magnify() has to
  // reset it before it reads the texels.
  SDL_SetTextureColorMod(s.texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(s.texture, colour.a);
  const SDL_Rect src = sdlRect(c.src), dst = sdlRect(c.dst);
  int result = 0;
  if (!c.flipX && !c.flipY) {
    result = SDL_RenderCopy(renderer_, s.texture, &src, &dst);
  } else {
    // Mirrored copies go through SDL's rotation code, which handles an unblended picture
    // with three passes of masks; blending is the same for opaque texels and takes one.
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
    result = SDL_RenderCopyEx(renderer_, s.texture, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(s.texture, s.blend);
  }
  if (result != 0) failed(kCopyFailed, "copy a texture");
}

void SoftwareQuads::polygon(const Source& s, const ScreenQuad& quad, const PixelRect& clip,
                            const SDL_Color& colour) {
  const ScreenPolygon shape(quad);
  // Only the visible part counts from here on: box sizes the blending target and bounds the
  // triangles that cutTriangles() makes.
  const PixelRect box = shape.clippedTo(clip).bounds().intersect(clip);
  if (box.empty()) return;
  if (!s.texture) {
    SDL_SetRenderDrawBlendMode(renderer_,
                               colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    cutTriangles(s, shape, box, 0, 0, colour);
    return;
  }
  Source from = s;
  ScreenQuad shown = quad;
  // Comes before the blending target is selected, because magnify() selects a target of its own
  // and leaves the default one set. from and shown belong together: the scaled texture needs the
  // scaled coordinates.
  if (!magnify(s, quad, clip, from, shown)) {
    from = s;
    shown = quad;
  }
  tiles_.clear();
  // False sends the quad to cutTriangles(); true with no tiles means there is nothing to draw.
  // Tiles may stick out past box, and the clip rectangle trims them.
  const bool tiled =
      texelTiles(shown, from.width, from.height, static_cast<float>(from.tile), clip, tiles_);
  const ScreenPolygon shownShape(shown);
  auto draw = [&](int x, int y, const SDL_Color& c) {
    if (tiled) {
      tileTriangles(from, x, y, c);
    } else {
      cutTriangles(from, shownShape, box, x, y, c);
    }
  };
  // With no blending and no tint the triangles already take their cheap path, so a scratch pass
  // would gain nothing.
  if (s.blend == SDL_BLENDMODE_NONE && plain(colour)) {
    draw(0, 0, kPlain);
    return;
  }
  if (!fit(blending_, box.width(), box.height())) {
    draw(0, 0, colour);  // slow, but right
    return;
  }
  if (SDL_SetRenderTarget(renderer_, blending_.texture) != 0) {
    failed(kTargetFailed, "draw into a scratch texture");
    draw(0, 0, colour);
    return;
  }
  ++blendPasses_;
  // The scratch may be larger than box, so drawing is held to the part in use. That part is
  // cleared to alpha 0 because it still holds an earlier quad, and pixels this quad misses must
  // leave the screen as it is.
  const SDL_Rect local{0, 0, box.width(), box.height()};
  SDL_RenderSetClipRect(renderer_, &local);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &local);
  // Texels go in unblended with their alpha intact, so that blending happens once, in the final
  // copy. Blended here as well, a white texel of alpha 128 would be stored as 128 grey and reach a
  // black screen as 64 instead of 128.
  SDL_SetTextureBlendMode(from.texture, SDL_BLENDMODE_NONE);
  // Moves the box's corner to the target's: with a box starting at (300, 200), a corner at (310,
  // 220) lands on (10, 20).
  draw(box.x0, box.y0, kPlain);
  SDL_SetTextureBlendMode(from.texture, from.blend);
  SDL_SetRenderTarget(renderer_, nullptr);
  setClip(clip);
  SDL_SetTextureColorMod(blending_.texture, colour.r, colour.g, colour.b);
  SDL_SetTextureAlphaMod(blending_.texture, colour.a);
  const SDL_Rect dst = sdlRect(box);
  if (SDL_RenderCopy(renderer_, blending_.texture, &local, &dst) != 0)
    failed(kCopyFailed, "copy a texture");
}

bool SoftwareQuads::magnify(const Source& s, const ScreenQuad& quad, const PixelRect& clip,
                            Source& out, ScreenQuad& shown) {
  const double clipArea = static_cast<double>(clip.width()) * clip.height();
  // For an 800x600 clip the area passed is 3 x 480000 = 1440000 pixels and the last argument is
  // 1600.
  const auto region =
      magnifiedRegion(quad, s.width, s.height, clip, kMagnifyAbove, kMagnifiedArea * clipArea,
                      2 * std::max(clip.width(), clip.height()));
  if (!region || !fit(magnified_, region->width, region->height)) return false;
  if (SDL_SetRenderTarget(renderer_, magnified_.texture) != 0) {
    failed(kTargetFailed, "draw into a scratch texture");
    return false;
  }
  ++magnifyPasses_;
  const SDL_Rect whole{0, 0, region->width, region->height};
  SDL_RenderSetClipRect(renderer_, &whole);
  // The texels are copied as they are, alpha included and without a tint left by copy(); polygon()
  // applies blend and colour later.
  SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(s.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(s.texture, 255);
  const SDL_Rect src = sdlRect(region->texels);
  const int result = SDL_RenderCopy(renderer_, s.texture, &src, &whole);
  SDL_SetTextureBlendMode(s.texture, s.blend);
  SDL_SetRenderTarget(renderer_, nullptr);
  setClip(clip);
  // Checked only after the blend mode, target and clip are back, so that the caller can draw the
  // quad unscaled.
  if (result != 0) {
    failed(kCopyFailed, "scale a texture up");
    return false;
  }
  // Drawn from as the original would be.
  SDL_SetTextureBlendMode(magnified_.texture, s.blend);
  out = s;
  out.texture = magnified_.texture;
  out.width = magnified_.width;
  out.height = magnified_.height;
  // The scratch has its own size, so the tile limit is worked out again.
  out.tile = tileFor(out.width, out.height);
  shown = region->quad;
  // The region fills only the top left of a target grown for larger ones.
  const float fu = static_cast<float>(region->width) / static_cast<float>(out.width);
  const float fv = static_cast<float>(region->height) / static_cast<float>(out.height);
  // A region 300 wide in a target 400 wide turns u = 1 into 0.75.
  for (ScreenVertex& v : shown) v.uv = {v.uv.x * fu, v.uv.y * fv};
  return true;
}

void SoftwareQuads::triangle(const Source& s, const SDL_Vertex* corners) {
  if (SDL_RenderGeometry(renderer_, s.texture, corners, 3, nullptr, 0) != 0)
    failed(kTriangleFailed, "draw a triangle");
}

// Expects tiles_ to hold the tiles of the quad that goes with s. Each is split along the diagonal
// from corner 0 to corner 2. Rounding comes before the whole-pixel origin is taken off, so a tile
// covers the same pixels on screen and in the scratch.
void SoftwareQuads::tileTriangles(const Source& s, int originX, int originY,
                                  const SDL_Color& colour) {
  const float ox = static_cast<float>(originX), oy = static_cast<float>(originY);
  // Whole pixels, as the rasteriser would truncate them; shared corners round alike.
  auto vertex = [&](const ScreenVertex& v) {
    return SDL_Vertex{
        {std::round(v.position.x) - ox, std::round(v.position.y) - oy}, colour, {v.uv.x, v.uv.y}};
  };
  for (const ScreenQuad& t : tiles_) {
    const std::array<SDL_Vertex, 4> c{vertex(t[0]), vertex(t[1]), vertex(t[2]), vertex(t[3])};
    const std::array<SDL_Vertex, 3> first{c[0], c[1], c[2]}, second{c[0], c[2], c[3]};
    triangle(s, first.data());
    triangle(s, second.data());
  }
}

void SoftwareQuads::cutTriangles(const Source& s, const ScreenPolygon& shape, const PixelRect& area,
                                 int originX, int originY, const SDL_Color& colour) {
  // Plain colour has no texel limit, so the cell is as long as the area's longer side. The grid
  // can still split it: x from 100 to 300 gives cells 0 to 200 and 200 to 400.
  const int tile = s.texture ? s.tile : std::max(area.width(), area.height());
  // Tiles sit on a grid from the screen's origin, so neighbours cut shared edges alike.
  auto first = [tile](int v) { return (v >= 0 ? v / tile : -((-v + tile - 1) / tile)) * tile; };
  const float ox = static_cast<float>(originX), oy = static_cast<float>(originY);
  // first() rounds down for negative values too: with a tile of 512, -1 gives -512 and -513 gives
  // -1024. Ordinary division would turn -1 into 0 and skip the strip before the origin.
  for (int ty = first(area.y0); ty < area.y1; ty += tile) {
    for (int tx = first(area.x0); tx < area.x1; tx += tile) {
      const PixelRect cell = PixelRect{tx, ty, tx + tile, ty + tile}.intersect(area);
      const ScreenPolygon piece = shape.clippedTo(cell).rounded();
      if (piece.empty()) continue;
      auto vertex = [&](size_t i) {
        const ScreenVertex& v = piece[i];
        return SDL_Vertex{{v.position.x - ox, v.position.y - oy}, colour, {v.uv.x, v.uv.y}};
      };
      // A fan around corner 0: five corners give 0-1-2, 0-2-3 and 0-3-4, and fewer than three give
      // nothing.
      for (size_t i = 1; i + 1 < piece.size(); ++i) {
        const std::array<SDL_Vertex, 3> tri{vertex(0), vertex(i), vertex(i + 1)};
        triangle(s, tri.data());
      }
    }
  }
}

// Grows each side separately and never shrinks: 800x200 asked for 300x500 becomes 800x500, so
// alternating shapes do not remake it. Growing loses the contents, so callers repaint the part
// they use.
bool SoftwareQuads::fit(Scratch& scratch, int width, int height) {
  if (scratch.texture && scratch.width >= width && scratch.height >= height) return true;
  const int w = std::max(width, scratch.width), h = std::max(height, scratch.height);
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!t) {
    failed(kScratchFailed,
           ("make a " + std::to_string(w) + "x" + std::to_string(h) + " scratch texture").c_str());
    return false;
  }
  // The old texture goes only once the new one exists; after a failure the scratch is still usable
  // at its old size.
  if (scratch.texture) SDL_DestroyTexture(scratch.texture);
  scratch = {t, w, h};
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return true;
}

}  // namespace tv
