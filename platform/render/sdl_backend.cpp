/*
 * Carries out draw commands through an SDL renderer, on the window or on one of two layer textures
 * of the same size. drawInto picks the target and resets the clip, draw then turns each command's
 * vertices into indexed triangles, and showUnder and showOver copy the layers onto the current
 * target before present. The clip_ member mirrors the renderer's clip so that draw can skip
 * needless changes, which holds only while clip changes go through setClip. The vertex and index
 * buffers are members reused from call to call.
 */
#include "platform/render/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/render/quad_mapping.h"

namespace tv {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2. Offset by four, the second quad
// becomes 4, 5, 6, 4, 6, 7.
constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

SDL_Color sdlColor(Color32 c) {
  return {c.r, c.g, c.b, c.a};
}

SDL_Vertex sdlVertex(Vec2 p, SDL_Color c, Vec2 uv = {}) {
  return {{p.x, p.y}, c, {uv.x, uv.y}};
}

// An upright quad showing its texels one to one goes to whole pixels: filtered between
// pixels it would blur.
void snapOneToOne(SDL_Vertex* q, const DrawVertex* from, int texW, int texH) {
  // Without a usable mapping, or at another scale, the positions in q stay as they were.
  const auto m = mapQuad(from, texW, texH);
  if (!m || !m->oneToOne) return;
  const Affine2 s = snappedToPixels(*m);
  for (int i = 0; i < 4; ++i) {
    // Places the corners through one snapped transform instead of rounding each alone, so the quad
    // keeps its size. A u of 0.5 on a texture 64 wide is texel 32.
    const Vec2 p =
        s.apply(static_cast<double>(from[i].uv.x) * texW, static_cast<double>(from[i].uv.y) * texH);
    q[i].position = {p.x, p.y};
  }
}

}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer)
    : renderer_(renderer), uploads_(std::make_unique<TextureUploads>(renderer)), glyphs_(renderer) {
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
}

// The layers belong to this object, the renderer does not. SDL frees a renderer's textures along
// with it, so the backend has to go first.
SdlBackend::~SdlBackend() {
  for (Layer* l : {&under_, &over_})
    if (l->texture) SDL_DestroyTexture(l->texture);
}

bool SdlBackend::fit(int width, int height) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  // Warns only when the size is both unexpected and new, so a lasting mismatch is not logged again
  // at each call. The real output size is what gets used either way.
  if ((w != width || h != height) && (w != width_ || h != height_))
    logWarning("the window draws " + std::to_string(w) + "x" + std::to_string(h) +
               " pixels for a " + std::to_string(width) + "x" + std::to_string(height) + " screen");
  width_ = w;
  height_ = h;
  return true;
}

TextureFacts SdlBackend::prepare(const TexturePtr& texture) {
  // A texture that cannot be uploaded reports default facts.
  if (!uploads_->get(texture)) return {};
  return {true, uploads_->opaque(texture), uploads_->uniformColor(texture)};
}

void SdlBackend::draw(const DrawList& list, size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) {
    const DrawCommand& c = list[i];
    if (!(c.clip == clip_)) setClip(c.clip);
    switch (c.kind) {
      case DrawKind::clear: {
        // Set for each clear, because submitQuads leaves the draw mode blending and a clear must
        // replace what is there, alpha included.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        const SDL_Rect r{c.clip.x0, c.clip.y0, c.clip.width(), c.clip.height()};
        SDL_RenderFillRect(renderer_, &r);
        break;
      }
      case DrawKind::shape:
        // An incomplete last quad is skipped: a count of 10 draws two quads.
        for (uint32_t k = 0; k + 3 < c.count; k += 4) drawShape(c, list.vertices(c) + k);
        break;
      case DrawKind::glyphs:
        if (SDL_Texture* t = glyphs_.get(c.page))
          drawTextured(c, t, list, c.page->width(), c.page->height());
        break;
      case DrawKind::picture:
        // The blend mode is chosen per command, since one texture may be drawn solid here and
        // faded there.
        if (SDL_Texture* t = uploads_->get(c.texture)) {
          // Opaque pictures skip blending.
          SDL_SetTextureBlendMode(
              t, c.kind == DrawKind::picture && c.colour.a == 255 && uploads_->opaque(c.texture)
                     ? SDL_BLENDMODE_NONE
                     : SDL_BLENDMODE_BLEND);
          drawTextured(c, t, list, c.texture->width(), c.texture->height());
        }
        break;
    }
  }
}

void SdlBackend::drawTextured(const DrawCommand& c, SDL_Texture* t, const DrawList& list,
                              int texWidth, int texHeight) {
  const SDL_Color colour = sdlColor(c.colour);
  const DrawVertex* from = list.vertices(c);
  // Glyph corners come in page pixels.
  const float perU = c.kind == DrawKind::glyphs ? 1.0f / static_cast<float>(texWidth) : 1.0f;
  // A corner at 128 on a page 512 high becomes 0.25. Picture coordinates are already fractions and
  // pass unchanged.
  const float perV = c.kind == DrawKind::glyphs ? 1.0f / static_cast<float>(texHeight) : 1.0f;
  corners_.clear();
  for (uint32_t k = 0; k < c.count; ++k)
    corners_.push_back({from[k].position, {from[k].uv.x * perU, from[k].uv.y * perV}});
  verts_.clear();
  for (const DrawVertex& v : corners_) verts_.push_back(sdlVertex(v.position, colour, v.uv));
  // Snapping comes after the vertices are built, as it overwrites their positions. It reads the
  // scaled coordinates in corners_, since it expects fractions for glyphs too.
  for (uint32_t k = 0; k + 3 < c.count; k += 4)
    snapOneToOne(verts_.data() + k, corners_.data() + k, texWidth, texHeight);
  submitQuads(t, verts_.data(), static_cast<int>(verts_.size()));
}

void SdlBackend::drawShape(const DrawCommand& c, const DrawVertex* q) {
  const SDL_Color colour = sdlColor(c.colour);
  // Hard edges along the pixel grid, where they land on whole pixels.
  if (!c.smooth || uprightCorners(q)) {
    const std::array<SDL_Vertex, 4> quad{
        sdlVertex(q[0].position, colour), sdlVertex(q[1].position, colour),
        sdlVertex(q[2].position, colour), sdlVertex(q[3].position, colour)};
    submitQuads(nullptr, quad.data(), 4);
    return;
  }
  // A line from the middle of its first edge to the middle of its last fades out over a
  // pixel on either side, centred on its edges; one thinner than a pixel is as faint as it
  // is thin.
  const Vec2 a = (q[0].position + q[1].position) * 0.5f;
  const Vec2 b = (q[3].position + q[2].position) * 0.5f;
  const Vec2 acrossA = q[1].position - q[0].position, acrossB = q[2].position - q[3].position;
  const float halfA = acrossA.magnitude() * 0.5f, halfB = acrossB.magnitude() * 0.5f;
  // A first edge without length has no direction to divide by. Written this way round, the test
  // also stops NaN.
  if (!(halfA > 0.0f)) return;
  // Unit vector across the line, taken from the first edge and used at both ends; the last edge
  // contributes only its middle and its width.
  const Vec2 n = acrossA / (2.0f * halfA);
  // A half width of 1.5 gives a solid core out to 1 and a fade ending at 2. A half width of 0.2
  // has no core, fades out to 0.7 and starts at 40 percent of the alpha, so 255 becomes 102.
  auto across = [&](float half, float& inner, float& outer, SDL_Color& core) {
    inner = std::max(0.0f, half - 0.5f);
    outer = half + 0.5f;
    core = colour;
    core.a = static_cast<Uint8>(std::lround(colour.a * std::min(1.0f, 2.0f * half)));
  };
  float innerA = 0, outerA = 0, innerB = 0, outerB = 0;
  SDL_Color coreA{}, coreB{};
  across(halfA, innerA, outerA, coreA);
  across(halfB, innerB, outerB, coreB);
  // The outer corners keep the colour and lose only alpha, so the fade does not darken towards
  // black.
  SDL_Color clearA = coreA, clearB = coreB;
  clearA.a = clearB.a = 0;
  auto corner = [](Vec2 p, SDL_Color col) { return sdlVertex(p, col); };
  // Three strips side by side that share their inner edges. Where the inner distance is 0 the core
  // has no area and the soft edges meet along the middle.
  const std::array<SDL_Vertex, 12> quads{
      // one soft edge
      corner(a - n * outerA, clearA), corner(a - n * innerA, coreA), corner(b - n * innerB, coreB),
      corner(b - n * outerB, clearB),
      // the core
      corner(a - n * innerA, coreA), corner(a + n * innerA, coreA), corner(b + n * innerB, coreB),
      corner(b - n * innerB, coreB),
      // the other soft edge
      corner(a + n * innerA, coreA), corner(a + n * outerA, clearA), corner(b + n * outerB, clearB),
      corner(b + n * innerB, coreB)};
  submitQuads(nullptr, quads.data(), static_cast<int>(quads.size()));
}

void SdlBackend::submitQuads(SDL_Texture* t, const SDL_Vertex* verts, int count) {
  const int quads = count / 4;
  if (quads == 0) return;
  // Sized exactly, because the whole vector's length is passed to SDL as the index count.
  indices_.resize(static_cast<size_t>(quads) * 6);
  for (int q = 0; q < quads; ++q)
    for (size_t i = 0; i < 6; ++i)
      indices_[static_cast<size_t>(q) * 6 + i] = q * 4 + kQuadIndices[i];
  // Plain-colour geometry blends by the renderer's draw mode, not a texture's.
  if (!t) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(renderer_, t, verts, quads * 4, indices_.data(),
                         static_cast<int>(indices_.size())) != 0 &&
      !warnedGeometry_) {
    // Logged once only, or a lasting failure would fill the log on each draw.
    warnedGeometry_ = true;
    logError(std::string("cannot draw geometry: ") + SDL_GetError());
  }
}

SDL_Texture* SdlBackend::layer(DrawLayer which) {
  Layer& l = which == DrawLayer::under ? under_ : over_;
  // A layer is kept while it matches the output size; after fit sees a new size, the next request
  // replaces it. A new layer's contents are undefined until drawn.
  if (l.texture && l.width == width_ && l.height == height_) return l.texture;
  if (l.texture) SDL_DestroyTexture(l.texture);
  // Cleared before creating, so a failure leaves a null texture and no stale size.
  l = {};
  l.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                width_, height_);
  if (l.texture) {
    l.width = width_;
    l.height = height_;
    // The over layer holds colours already multiplied by their coverage, as blending into a
    // clear target leaves them.
    const SDL_BlendMode premultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // The under layer replaces what it is copied onto. A renderer that refuses the blend mode is
    // treated as having no layer, since the copy would come out wrong.
    if (SDL_SetTextureBlendMode(
            l.texture, which == DrawLayer::under ? SDL_BLENDMODE_NONE : premultiplied) != 0) {
      SDL_DestroyTexture(l.texture);
      l = {};
    }
  }
  if (!l.texture && !warnedLayer_) {
    warnedLayer_ = true;
    logWarning(std::string("frames are drawn whole: no layer textures (") + SDL_GetError() + ")");
  }
  return l.texture;
}

bool SdlBackend::drawInto(DrawLayer which) {
  SDL_Texture* target = which == DrawLayer::screen ? nullptr : layer(which);
  if (which != DrawLayer::screen && !target) {
    // Falls back to the window and returns false, so the caller must draw the frame without
    // layers. The emptied clip_ no longer claims a clip set on another target.
    SDL_SetRenderTarget(renderer_, nullptr);
    clip_ = {};
    return false;
  }
  SDL_SetRenderTarget(renderer_, target);
  // A new target has its own clip.
  clip_ = {};
  setClip({0, 0, width_, height_});
  // Only the over layer starts out transparent; the under layer and the window keep their
  // contents.
  if (which == DrawLayer::over) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
  }
  return true;
}

// Source and destination are the same rectangle, so pixels are copied in place without scaling.
// The current target must not be the layer itself.
void SdlBackend::showUnder(const PixelRect& r) {
  const SDL_Rect rect{r.x0, r.y0, r.width(), r.height()};
  if (under_.texture) SDL_RenderCopy(renderer_, under_.texture, &rect, &rect);
}

// A layer pixel with alpha 128 adds its colour as stored and keeps about half of what lies
// beneath.
void SdlBackend::showOver(const PixelRect& r) {
  const SDL_Rect rect{r.x0, r.y0, r.width(), r.height()};
  if (over_.texture) SDL_RenderCopy(renderer_, over_.texture, &rect, &rect);
}

void SdlBackend::setClip(const PixelRect& clip) {
  clip_ = clip;
  const SDL_Rect r{clip.x0, clip.y0, clip.width(), clip.height()};
  SDL_RenderSetClipRect(renderer_, &r);
}

// Reads the current target, so call it before present, after which the back buffer is undefined.
// The out buffer needs width times height values; rows are packed without padding.
bool SdlBackend::readPixels(const PixelRect& r, uint32_t* out) {
  setClip({0, 0, width_, height_});
  const SDL_Rect rect{r.x0, r.y0, r.width(), r.height()};
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, out, r.width() * 4) != 0) {
    logError(std::string("cannot read the screen: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlBackend::present() {
  SDL_RenderPresent(renderer_);
}

// Widens the clip again so the last command's does not carry over, then lets both texture caches
// drop expired entries.
void SdlBackend::endFrame() {
  setClip({0, 0, width_, height_});
  uploads_->dropExpired();
  glyphs_.dropExpired();
}

}  // namespace tv
