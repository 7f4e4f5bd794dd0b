// Draws the world through an SDL renderer: the window's (GPU) renderer, or SDL's software
// renderer into a surface for headless runs. Per camera by depth: clear the viewport when the
// camera has a clear colour, then draw the renderers on its culling mask far to near (larger
// world z first), equal z in hierarchy order (later on top).
//
// Headless, only frames that need pixels are drawn: when a routine waits for the end of the
// frame (it may read the screen) or a draw was requested. Reading pixels of a frame that was
// not drawn (or between frames, after presenting) draws it first.
//
// The host makes the device, sets it as the world's renderer and provides it as a service
// (World::provide<RenderDevice>) so that components can read the screen back.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/masked_composite.h"
#include "platform/render/renderers.h"
#include "platform/render/screen_polygon.h"
#include "platform/render/software_quads.h"
#include "platform/render/text_layout.h"
#include "platform/render/texture.h"
#include "platform/render/texture_uploads.h"
#include "platform/scene/world.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace tv {

class Camera;
class Fonts;

class RenderDevice : public FrameRenderer {
 public:
  // Draws every frame through a renderer the host owns; the device must go before it.
  explicit RenderDevice(SDL_Renderer* windowRenderer);
  // Draws offscreen with the software renderer; nullptr (logged) when SDL refuses.
  static std::unique_ptr<RenderDevice> createHeadless(int width, int height);
  ~RenderDevice() override;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  bool headless() const { return surface_ != nullptr; }

  void draw(World& world) override;
  void present(World& world) override;
  // The next draw() draws even headless (a screenshot is wanted).
  void requestDraw() { drawRequested_ = true; }
  // Whether the current frame has been drawn (so the controls pass may draw over it).
  bool drewThisFrame() const { return drewThisFrame_; }
  // Draws the cameras and the latest controls pass now, outside the frame loop.
  void drawNow(World& world);

  // Copies the screen rectangle src (pixels, origin lower left) into dst with its lower-left
  // corner at (dx, dy); parts outside the screen or dst are left out. False (logged) when
  // the renderer cannot read.
  bool readPixels(Rect src, Texture2D& dst, int dx, int dy);
  // The whole frame as an RGBA32 texture, or nullptr (logged) when it cannot be read.
  TexturePtr screenshot();

  // Drawing in screen pixels (origin lower left), for the controls pass.
  void fillRect(Rect px, Color c);
  // Text at a raster size in pixels, placed by anchor inside px.
  void drawText(std::string_view text, int pixelSize, Rect px, TextAnchor anchor, Color c,
                FontFace face = FontFace::text, bool bold = false);

  // Counters for tests and benchmarks.
  uint64_t framesDrawn() const { return framesDrawn_; }
  const TextureUploads& uploads() const { return *uploads_; }
  const MaskedTextureCache& maskedCache() const { return masked_; }

 private:
  struct Item;
  struct View;
  RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
  bool fitSurface(int width, int height);
  void drawFrame(World& world);
  void drawCamera(const Camera& cam, const std::vector<Item>& items);
  void drawSprite(const View& v, const SpriteRenderer& r);
  void drawLine(const View& v, const LineRenderer& r);
  void drawLabel(const View& v, const TextLabel& r);
  void drawLayout(const TextLayout& layout, const Mat4& toScreen, Color c);
  // Draws count / 4 quads, each four corners in the order lower left, upper left, upper
  // right, lower right, inside clip_.
  void submitQuads(SDL_Texture* t, const SDL_Vertex* verts, int count);
  void setClip(const PixelRect& clip);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // headless target, owned with the renderer
  std::unique_ptr<TextureUploads> uploads_;
  MaskedTextureCache masked_;
  std::unique_ptr<SoftwareQuads> softwareQuads_;  // with the software renderer only
  PixelRect clip_;                                // renderer pixels, origin top left
  World* world_ = nullptr;
  Fonts* fonts_ = nullptr;
  int width_ = 0, height_ = 0;
  bool software_ = false;  // SDL's software renderer, headless or in a window
  bool drawRequested_ = false;
  bool drewThisFrame_ = false;
  bool warnedNoFonts_ = false;
  bool warnedGeometry_ = false;
  uint64_t framesDrawn_ = 0;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> finiteQuads_;
};

}  // namespace tv
