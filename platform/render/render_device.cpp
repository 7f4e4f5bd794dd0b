#include "platform/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/fonts.h"
#include "platform/render/gui.h"
#include "platform/render/upright_copy.h"
#include "platform/scene/game_object.h"

namespace tv {

namespace {

SDL_Color sdlColor(Color c) {
  return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

// An upright quad showing its texels one to one goes to whole pixels, as the software path
// draws it: filtered between pixels it would blur.
void snapOneToOne(SDL_Vertex* q, int texW, int texH) {
  ScreenQuad quad;
  for (size_t i = 0; i < 4; ++i)
    quad[i] = {{q[i].position.x, q[i].position.y}, {q[i].tex_coord.x, q[i].tex_coord.y}};
  constexpr int kFar = 1 << 24;
  const auto c = uprightCopy(quad, texW, texH, {-kFar, -kFar, kFar, kFar});
  if (!c || c->dst.empty() || c->dst.width() != c->src.width() ||
      c->dst.height() != c->src.height())
    return;
  const float cx = (quad[0].position.x + quad[2].position.x) * 0.5f;
  const float cy = (quad[0].position.y + quad[2].position.y) * 0.5f;
  for (size_t i = 0; i < 4; ++i) {
    q[i].position.x = static_cast<float>(q[i].position.x < cx ? c->dst.x0 : c->dst.x1);
    q[i].position.y = static_cast<float>(q[i].position.y < cy ? c->dst.y0 : c->dst.y1);
  }
}

SDL_Vertex vertex(const Mat4& m, Vec2 local, Vec2 uv, SDL_Color color) {
  const Vec3 p = m.transformPoint(Vec3{local});
  // Texture rows run bottom to top; the renderer's v runs top down.
  return {{p.x, p.y}, color, {uv.x, 1.0f - uv.y}};
}

constexpr std::array<int, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

// How far from one screen pixel a raster pixel may be for text to be drawn one to one.
constexpr float kTextSnap = 0.08f;

}  // namespace

struct RenderDevice::Item {
  Renderer* renderer;
  float z;
  int layer;
};

// One camera's mapping from the world to renderer pixels (origin top left).
struct RenderDevice::View {
  Mat4 worldToScreen;
  float pixelsPerUnit;
};

RenderDevice::RenderDevice(SDL_Renderer* windowRenderer) : RenderDevice(windowRenderer, nullptr) {}

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer), surface_(surface), uploads_(std::make_unique<TextureUploads>(renderer)) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  } else if (renderer_) {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  }
  SDL_RendererInfo info{};
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

std::unique_ptr<RenderDevice> RenderDevice::createHeadless(int width, int height) {
  if (width <= 0 || height <= 0) {
    logError("headless screen " + std::to_string(width) + "x" + std::to_string(height) +
             " has no pixels");
    return nullptr;
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    logError(std::string("cannot make the headless screen: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    logError(std::string("cannot start the software renderer: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, surface));
}

RenderDevice::~RenderDevice() {
  softwareQuads_.reset();
  uploads_.reset();
  if (surface_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
}

bool RenderDevice::fitSurface(int width, int height) {
  if (!surface_) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if ((w != width || h != height) && (w != width_ || h != height_))
      logWarning("the window draws " + std::to_string(w) + "x" + std::to_string(h) +
                 " pixels for a " + std::to_string(width) + "x" + std::to_string(height) +
                 " screen");
    width_ = w;
    height_ = h;
    return true;
  }
  if (surface_->w == width && surface_->h == height) return true;
  if (width <= 0 || height <= 0) return false;
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    logError("cannot resize the headless screen to " + std::to_string(width) + "x" +
             std::to_string(height) + ": " + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return false;
  }
  // Uploaded copies and the scratch target belong to the old renderer.
  softwareQuads_.reset();
  uploads_ = std::make_unique<TextureUploads>(renderer);
  SDL_DestroyRenderer(renderer_);
  SDL_FreeSurface(surface_);
  renderer_ = renderer;
  surface_ = surface;
  width_ = width;
  height_ = height;
  return true;
}

void RenderDevice::draw(World& world) {
  world_ = &world;
  // A frame drawn outside the loop before this one does not count for it.
  drewThisFrame_ = false;
  if (headless() && !drawRequested_ && !world.endOfFrameWaiting()) return;
  drawFrame(world);
}

void RenderDevice::drawNow(World& world) {
  world_ = &world;
  drawFrame(world);
  if (Gui* gui = world.service<Gui>()) gui->paintLatest();
}

void RenderDevice::present(World& world) {
  world_ = &world;
  if (!headless() && drewThisFrame_) SDL_RenderPresent(renderer_);
  drewThisFrame_ = false;
}

void RenderDevice::drawFrame(World& world) {
  drawRequested_ = false;
  fonts_ = world.service<Fonts>();
  if (!fitSurface(world.screenWidth(), world.screenHeight())) return;
  setClip({0, 0, width_, height_});
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);

  std::vector<Item> items;
  world.forEachInHierarchy([&](GameObject& go) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components()) {
      auto* r = dynamic_cast<Renderer*>(c.get());
      if (!r || !r->enabled() || r->destroyed()) continue;
      float z = go.transform().position().z;
      if (auto* line = dynamic_cast<LineRenderer*>(r))
        z = (line->startPosition().z + line->endPosition().z) * 0.5f;
      items.push_back({r, z, go.layer()});
    }
  });
  // Far to near; equal z keeps hierarchy order, so later ones land on top.
  std::stable_sort(items.begin(), items.end(),
                   [](const Item& a, const Item& b) { return a.z > b.z; });

  for (const Camera* cam : Camera::allCameras(world)) drawCamera(*cam, items);
  setClip({0, 0, width_, height_});
  uploads_->dropExpired();
  masked_.dropUnused();
  drewThisFrame_ = true;
  ++framesDrawn_;
}

void RenderDevice::drawCamera(const Camera& cam, const std::vector<Item>& items) {
  const Rect r = cam.pixelRect();
  const int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.xMax()));
  const int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.yMax()));
  if (x1 <= x0 || y1 <= y0 || !(cam.orthographicSize() > 0.0f)) return;
  const SDL_Rect clip{x0, height_ - y1, x1 - x0, y1 - y0};
  setClip({x0, height_ - y1, x1, height_ - y0});
  if (const auto clear = cam.clearColor()) {
    const SDL_Color c = sdlColor(*clear);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &clip);
  }

  const Vec3 c = cam.transform().position();
  const float halfH = cam.orthographicSize();
  const float halfW = halfH * cam.aspect();
  const float kx = r.width / (2.0f * halfW), ky = r.height / (2.0f * halfH);
  View v;
  v.pixelsPerUnit = ky;
  v.worldToScreen.at(0, 0) = kx;
  v.worldToScreen.at(0, 3) = r.x + (halfW - c.x) * kx;
  v.worldToScreen.at(1, 1) = -ky;
  v.worldToScreen.at(1, 3) = static_cast<float>(height_) - r.y - (halfH - c.y) * ky;

  for (const Item& it : items) {
    if (!cam.seesLayer(it.layer) || it.z - c.z > cam.farClipPlane()) continue;
    if (auto* s = dynamic_cast<const SpriteRenderer*>(it.renderer)) {
      drawSprite(v, *s);
    } else if (auto* l = dynamic_cast<const LineRenderer*>(it.renderer)) {
      drawLine(v, *l);
    } else if (auto* t = dynamic_cast<const TextLabel*>(it.renderer)) {
      drawLabel(v, *t);
    }
  }
}

void RenderDevice::drawSprite(const View& v, const SpriteRenderer& r) {
  TexturePtr tex = r.drawTexture();
  if (!tex) return;
  const Material* mat = r.drawMaterial();
  if (mat && mat->shader() == Shader::spriteMasked) {
    if (TexturePtr mask = mat->getTexture(kMaskTex)) tex = masked_.get(r.id(), tex, mask);
  }
  SDL_Texture* t = uploads_->get(tex);
  if (!t) return;
  Color tint = r.color() * (mat ? mat->color() : Color::white());
  if (const auto plain = uploads_->uniformColor(tex)) {
    tint = tint * toColor(*plain);
    t = nullptr;
  }
  const SDL_Color color = sdlColor(tint);
  if (color.a == 0) return;
  // Opaque pictures skip blending, which the software renderer does far more slowly.
  if (t)
    SDL_SetTextureBlendMode(
        t, color.a == 255 && uploads_->opaque(tex) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const Mat4 m = v.worldToScreen * r.transform().localToWorldMatrix();
  const auto& corners = r.localCorners();
  const auto& uv = r.cornerUv();
  std::array<SDL_Vertex, 4> verts;
  for (size_t i = 0; i < 4; ++i) verts[i] = vertex(m, corners[i], uv[i], color);
  submitQuads(t, verts.data(), 4);
}

void RenderDevice::drawLine(const View& v, const LineRenderer& r) {
  // In screen pixels, where the soft edges are a pixel wide.
  const Vec3 sa = v.worldToScreen.transformPoint(Vec3{r.startPosition().xy()});
  const Vec3 sb = v.worldToScreen.transformPoint(Vec3{r.endPosition().xy()});
  const Vec2 a = sa.xy(), b = sb.xy();
  const Vec2 d = b - a;
  const float len = d.magnitude();
  if (!(len > 0.0f)) return;
  const Vec2 n{-d.y / len, d.x / len};
  const float halfA = std::abs(r.startWidth()) * 0.5f * v.pixelsPerUnit;
  const float halfB = std::abs(r.endWidth()) * 0.5f * v.pixelsPerUnit;
  const Material* mat = r.drawMaterial();
  const SDL_Color color = sdlColor(r.color() * (mat ? mat->color() : Color::white()));
  auto corner = [](Vec2 p, SDL_Color c) { return SDL_Vertex{{p.x, p.y}, c, {0, 0}}; };
  // A line along the pixel grid keeps hard edges: they land on whole pixels. So does every
  // line in software, whose triangles take corners in whole pixels only: a pixel-wide soft
  // edge would break up there.
  if (software_ || std::min(std::abs(d.x), std::abs(d.y)) < 0.5f) {
    const std::array<SDL_Vertex, 4> quad{corner(a - n * halfA, color), corner(a + n * halfA, color),
                                         corner(b + n * halfB, color),
                                         corner(b - n * halfB, color)};
    submitQuads(nullptr, quad.data(), 4);
    return;
  }
  // Any other line fades out over a pixel on either side, centred on its edges; one
  // thinner than a pixel is as faint as it is thin.
  auto across = [&](float half, float& inner, float& outer, SDL_Color& core) {
    inner = std::max(0.0f, half - 0.5f);
    outer = half + 0.5f;
    core = color;
    core.a = static_cast<Uint8>(std::lround(color.a * std::min(1.0f, 2.0f * half)));
  };
  float innerA = 0, outerA = 0, innerB = 0, outerB = 0;
  SDL_Color coreA{}, coreB{};
  across(halfA, innerA, outerA, coreA);
  across(halfB, innerB, outerB, coreB);
  SDL_Color clearA = coreA, clearB = coreB;
  clearA.a = clearB.a = 0;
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

void RenderDevice::drawLabel(const View& v, const TextLabel& r) {
  if (r.text().empty()) return;
  if (!fonts_ || !fonts_->loaded()) {
    if (!warnedNoFonts_) logWarning("text is not drawn: no fonts were loaded");
    warnedNoFonts_ = true;
    return;
  }
  const Mat4 local = r.transform().localToWorldMatrix();
  const Vec3 up = local.transformVector({0, 1, 0});
  // Raster at the size the label shows on screen, so glyphs land about one to one.
  const float linePixels = r.characterSize() * up.xy().magnitude() * v.pixelsPerUnit;
  if (!(linePixels >= 0.5f)) return;
  const int size = fonts_->sizeForLineHeight(r.face(), r.bold(), linePixels);
  const float unitsPerPixel =
      r.characterSize() / static_cast<float>(fonts_->lineSkip(r.face(), r.bold(), size));
  const TextLayout layout =
      fonts_->layout(r.text(), r.face(), r.bold(), size, r.anchor(), unitsPerPixel);
  const Material* mat = r.drawMaterial();
  Mat4 toScreen = v.worldToScreen * local;
  // Upright text shown within a few percent of its raster size is drawn on the raster's own
  // pixel grid from a whole-pixel origin: glyphs land as the font hinted them, crisp, and
  // spaced alike in every renderer.
  const float sx = toScreen.at(0, 0) * unitsPerPixel, sy = -toScreen.at(1, 1) * unitsPerPixel;
  const float skew = std::abs(toScreen.at(0, 1)) + std::abs(toScreen.at(1, 0));
  if (std::abs(sx - 1.0f) < kTextSnap && std::abs(sy - 1.0f) < kTextSnap &&
      skew * unitsPerPixel < 1e-3f) {
    toScreen.at(0, 0) = 1.0f / unitsPerPixel;
    toScreen.at(1, 1) = -1.0f / unitsPerPixel;
    toScreen.at(0, 1) = toScreen.at(1, 0) = 0.0f;
    toScreen.at(0, 3) = std::round(toScreen.at(0, 3));
    toScreen.at(1, 3) = std::round(toScreen.at(1, 3));
  }
  drawLayout(layout, toScreen, r.color() * (mat ? mat->color() : Color::white()));
}

void RenderDevice::drawLayout(const TextLayout& layout, const Mat4& toScreen, Color c) {
  const SDL_Color color = sdlColor(c);
  if (color.a == 0 || layout.quads.empty()) return;
  std::vector<SDL_Vertex> verts;
  for (size_t page = 0; page < layout.pages.size(); ++page) {
    const TexturePtr& tex = layout.pages[page];
    verts.clear();
    const float pw = static_cast<float>(tex->width()), ph = static_cast<float>(tex->height());
    for (const GlyphQuad& q : layout.quads) {
      if (q.page != static_cast<int>(page)) continue;
      const float u0 = q.src.x / pw, u1 = q.src.xMax() / pw;
      const float v0 = q.src.y / ph, v1 = q.src.yMax() / ph;
      verts.push_back(vertex(toScreen, {q.dst.x, q.dst.y}, {u0, v0}, color));
      verts.push_back(vertex(toScreen, {q.dst.x, q.dst.yMax()}, {u0, v1}, color));
      verts.push_back(vertex(toScreen, {q.dst.xMax(), q.dst.yMax()}, {u1, v1}, color));
      verts.push_back(vertex(toScreen, {q.dst.xMax(), q.dst.y}, {u1, v0}, color));
    }
    if (verts.empty()) continue;
    SDL_Texture* t = uploads_->get(tex);
    if (!t) continue;
    submitQuads(t, verts.data(), static_cast<int>(verts.size()));
  }
}

void RenderDevice::submitQuads(SDL_Texture* t, const SDL_Vertex* verts, int count) {
  if (software_) {
    if (!softwareQuads_) softwareQuads_ = std::make_unique<SoftwareQuads>(renderer_);
    softwareQuads_->draw(t, verts, count, clip_);
    return;
  }
  int texW = 0, texH = 0;
  if (t && SDL_QueryTexture(t, nullptr, nullptr, &texW, &texH) != 0) return;
  // Quads with a corner that is not a number (a zero scale inverted somewhere, say) are left
  // out rather than handed to the driver.
  std::vector<SDL_Vertex>& kept = finiteQuads_;
  kept.clear();
  for (int q = 0; q + 3 < count; q += 4) {
    const SDL_Vertex* v = verts + q;
    bool finite = true;
    for (int i = 0; i < 4; ++i)
      finite = finite && std::isfinite(v[i].position.x) && std::isfinite(v[i].position.y) &&
               std::isfinite(v[i].tex_coord.x) && std::isfinite(v[i].tex_coord.y);
    if (!finite) continue;
    kept.insert(kept.end(), v, v + 4);
    if (t) snapOneToOne(kept.data() + kept.size() - 4, texW, texH);
  }
  const int quads = static_cast<int>(kept.size() / 4);
  if (quads == 0) return;
  indices_.resize(static_cast<size_t>(quads) * 6);
  for (int q = 0; q < quads; ++q)
    for (size_t i = 0; i < 6; ++i)
      indices_[static_cast<size_t>(q) * 6 + i] = q * 4 + kQuadIndices[i];
  // Plain-colour geometry blends by the renderer's draw mode, not a texture's.
  if (!t) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(renderer_, t, kept.data(), static_cast<int>(kept.size()), indices_.data(),
                         static_cast<int>(indices_.size())) != 0 &&
      !warnedGeometry_) {
    warnedGeometry_ = true;
    logError(std::string("cannot draw geometry: ") + SDL_GetError());
  }
}

void RenderDevice::setClip(const PixelRect& clip) {
  clip_ = clip;
  const SDL_Rect r{clip.x0, clip.y0, clip.width(), clip.height()};
  SDL_RenderSetClipRect(renderer_, &r);
}

void RenderDevice::fillRect(Rect px, Color c) {
  const SDL_Color col = sdlColor(c);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
  // Whole-pixel edges where they round to: SDL truncates each of x, y, w and h on its own.
  auto px0 = [](float v) { return static_cast<int>(std::lround(v)); };
  const int x0 = px0(px.x), x1 = px0(px.xMax());
  const int y0 = px0(static_cast<float>(height_) - px.yMax()),
            y1 = px0(static_cast<float>(height_) - px.y);
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderFillRect(renderer_, &r);
}

void RenderDevice::drawText(std::string_view text, int pixelSize, Rect px, TextAnchor anchor,
                            Color c, FontFace face, bool bold) {
  if (text.empty() || !fonts_ || !fonts_->loaded()) return;
  const TextLayout layout = fonts_->layout(text, face, bold, pixelSize, anchor, 1.0f);
  const int a = static_cast<int>(anchor);
  const float ax = px.x + px.width * 0.5f * static_cast<float>(a % 3);
  const float ay = px.yMax() - px.height * 0.5f * static_cast<float>(a / 3);
  Mat4 toScreen;
  toScreen.at(0, 3) = std::round(ax);
  toScreen.at(1, 1) = -1.0f;
  toScreen.at(1, 3) = static_cast<float>(height_) - std::round(ay);
  drawLayout(layout, toScreen, c);
}

bool RenderDevice::readPixels(Rect src, Texture2D& dst, int dx, int dy) {
  if (!drewThisFrame_ && world_) drawNow(*world_);
  int x0 = static_cast<int>(std::lround(src.x)), y0 = static_cast<int>(std::lround(src.y));
  int x1 = x0 + static_cast<int>(std::lround(src.width));
  int y1 = y0 + static_cast<int>(std::lround(src.height));
  // Clip to the screen, then to the destination.
  const int sx0 = std::max({x0, 0, x0 - dx}), sy0 = std::max({y0, 0, y0 - dy});
  const int sx1 = std::min({x1, width_, x0 - dx + dst.width()});
  const int sy1 = std::min({y1, height_, y0 - dy + dst.height()});
  if (sx1 <= sx0 || sy1 <= sy0) return true;
  const int w = sx1 - sx0, h = sy1 - sy0;
  std::vector<uint32_t> buf(static_cast<size_t>(w) * static_cast<size_t>(h));
  const SDL_Rect rect{sx0, height_ - sy1, w, h};
  setClip({0, 0, width_, height_});
  if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_ARGB8888, buf.data(), w * 4) != 0) {
    logError(std::string("cannot read the screen: ") + SDL_GetError());
    return false;
  }
  // What is on the screen is opaque; the framebuffer's alpha is only what blending left in
  // it (slightly below 1 after blended drawing), so it is not read.
  Color32* out = dst.data();
  for (int row = 0; row < h; ++row) {
    // Buffer rows run top down from screen row sy1 - 1.
    const uint32_t* in = buf.data() + static_cast<size_t>(row) * static_cast<size_t>(w);
    const int ty = dy + (sy1 - 1 - row - y0);
    Color32* o = out + static_cast<size_t>(ty) * static_cast<size_t>(dst.width()) +
                 static_cast<size_t>(dx + (sx0 - x0));
    for (int x = 0; x < w; ++x) {
      const uint32_t p = in[x];
      o[x] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
              255};
    }
  }
  return true;
}

TexturePtr RenderDevice::screenshot() {
  if (!drewThisFrame_ && world_) drawNow(*world_);
  auto shot = std::make_shared<Texture2D>(width_, height_);
  shot->setName("screenshot");
  if (!readPixels({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, *shot, 0, 0))
    return nullptr;
  shot->apply();
  return shot;
}

}  // namespace tv
