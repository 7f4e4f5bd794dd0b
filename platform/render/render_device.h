// Draws the world: per camera by depth, clear the viewport when the camera has a clear colour,
// then draw the renderers on its culling mask far to near (larger world z first), equal z in
// hierarchy order (later on top). The frame is made into a draw list that a backend carries
// out: the window's GPU renderer, or pixman into a plain buffer (headless runs, and windows
// without a GPU, whose host shows the buffer). What stays the same from frame to frame under
// and over what changes is kept in two screen-sized layers (FrameCache), so that a frame
// draws only what changes and lays the kept layers under and over it.
//
// Headless, only frames that need pixels are drawn: when a routine waits for the end of the
// frame (it may read the screen) or a draw was requested. Reading pixels of a frame that was
// not drawn (or between frames, after presenting) draws it first.
//
// The host makes the device, sets it as the world's renderer and provides it as a service
// (World::provide<RenderDevice>) so that components can read the screen back.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/render/draw_backend.h"
#include "platform/render/draw_list.h"
#include "platform/render/draw_order.h"
#include "platform/render/frame_cache.h"
#include "platform/render/masked_composite.h"
#include "platform/render/pixman_backend.h"
#include "platform/render/renderers.h"
#include "platform/render/still_prefix.h"
#include "platform/render/text_layout.h"
#include "platform/scene/world.h"

struct SDL_Renderer;

namespace tv {

class Camera;
class Fonts;

// For a picture the scene draws, the one to draw instead (a sharper copy of a photo, never
// written again), or none to draw it as it is.
using PictureSource = std::function<TexturePtr(const TexturePtr& shown)>;

// A masked sprite of an offscreen frame: its command draws picture through mask, composited
// where the frame is drawn.
struct OffscreenMask {
  size_t command = 0;
  TexturePtr picture, mask;
};

// A frame recorded for a target of its own, to be drawn elsewhere and later (drawOffscreen).
// Every texture it names stays as it is: the scene's changing ones (masks, glyph pages) are
// copies.
struct OffscreenFrame {
  DrawList list;
  int width = 0, height = 0;
  std::vector<OffscreenMask> masks;
};

class RenderDevice : public FrameRenderer {
 public:
  // Draws every frame through a renderer the host owns; the device must go before it.
  explicit RenderDevice(SDL_Renderer* windowRenderer);
  // Draws offscreen; nullptr (logged) when the screen has no pixels.
  static std::unique_ptr<RenderDevice> createHeadless(int width, int height);
  // Draws every frame in software into a buffer that present shows (a window without a GPU);
  // nullptr (logged) when the screen has no pixels.
  static std::unique_ptr<RenderDevice> createSoftware(int width, int height,
                                                      PixmanBackend::Presenter present);
  ~RenderDevice() override;
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  bool headless() const { return headless_; }

  void draw(World& world) override;
  void present(World& world) override;
  // The next draw() draws even headless (a screenshot is wanted), or unchanged.
  void requestDraw() { drawRequested_ = true; }
  // A window draws only the frames whose picture differs from the last one it drew, and
  // those asked for.
  void setDrawOnlyChanges(bool on) { onlyChanges_ = on; }
  // Whether the current frame has been drawn (so the controls pass may draw over it).
  bool drewThisFrame() const { return drewThisFrame_; }
  // Draws the cameras and the latest controls pass now, outside the frame loop.
  void drawNow(World& world);

  // Copies the screen rectangle src (pixels, origin lower left) into dst with its lower-left
  // corner at (dx, dy); parts outside the screen or dst are left out. False (logged) when
  // the screen cannot be read.
  bool readPixels(Rect src, Texture2D& dst, int dx, int dy);
  // The whole frame as an RGBA32 texture, or nullptr (logged) when it cannot be read.
  TexturePtr screenshot();
  // The screen's size in pixels as last drawn.
  int width() const { return width_; }
  int height() const { return height_; }

  // What cameras (in order) show inside area (screen pixels, origin lower left), recorded
  // for a width x height target as they would draw there: each clears and clips to its own
  // view, text is set at the target's size. Nothing is drawn or uploaded. Pictures pass
  // through source.
  OffscreenFrame recordOffscreen(World& world, std::span<const Camera* const> cameras, Rect area,
                                 int width, int height, const PictureSource& source = {});

  // Pictures about to be shown that nothing writes any more (decoded library pictures): the
  // copies the drawing makes of them are made on a background job of world's, so that the
  // frame that first shows them does not wait for them.
  void prepareAhead(World& world, std::vector<TexturePtr> pictures);

  // Drawing in screen pixels (origin lower left), for the controls pass.
  void fillRect(Rect px, Color c);
  // Text at a raster size in pixels, placed by anchor inside px.
  void drawText(std::string_view text, int pixelSize, Rect px, TextAnchor anchor, Color c,
                FontFace face = FontFace::text, bool bold = false);

  // Whether frames keep what does not change in layers (on unless turned off, as for a frame
  // drawn from scratch to compare with).
  void setFrameCache(bool on);
  // The kept layers' pixels were lost (a GPU reset): the next frame draws them again.
  void forgetKeptPixels() {
    cache_.forget();
    forgetKeptCommands();
    lastComposed_ = false;
  }

  // Counters for tests and benchmarks.
  uint64_t framesDrawn() const { return framesDrawn_; }
  // Frames that showed a kept layer without drawing it whole.
  uint64_t framesFromKeptLayers() const { return framesFromKept_; }
  size_t uploadedTextures() const { return backend_->textureCount(); }
  uint64_t uploadCount() const { return backend_->uploadCount(); }
  const MaskedTextureCache& maskedCache() const { return masked_; }

 private:
  struct View;
  struct Offscreen;
  // A sprite's command for one camera as last made, and everything it was made from, held so
  // that the same address is the same object. Sprites never change, so the sprite stands for
  // its corners, texture coordinates and picture; the material and its count of changes for
  // its colour and mask; the versions for their pixels (and for what the backend learnt of
  // them); the world stamp for the place; the view's generation for the camera and the clip.
  struct KeptSprite {
    int64_t camera = 0;
    SpritePtr sprite;
    MaterialPtr material;
    uint64_t materialChanges = 0;
    TexturePtr mask;
    uint64_t pictureVersion = 0, maskVersion = 0;
    Color colour;
    uint64_t worldStamp = 0;
    uint64_t view = 0;
    bool added = false;  // whether the sprite made a command at all
    DrawCommand command;
    std::array<DrawVertex, 4> verts{};
  };
  // A label's commands for one camera as last made, and what they were made from (glyph pages
  // only grow, and the commands hold theirs: what they draw stays as it was made).
  struct KeptLabel {
    int64_t camera = 0;
    std::string text;
    FontFace face = FontFace::text;
    bool bold = false;
    float characterSize = 0;
    TextAnchor anchor = TextAnchor::middleCenter;
    Color colour;
    MaterialPtr material;
    uint64_t materialChanges = 0;
    uint64_t worldStamp = 0;
    uint64_t view = 0;
    const Fonts* fonts = nullptr;
    uint64_t fontLoads = 0;
    DrawList made;  // the commands, numbered
  };
  // Each shown renderer's kept commands (by camera), by its place in the draw order's items.
  struct KeptCommands {
    std::vector<KeptSprite> sprites;
    std::vector<KeptLabel> labels;
    bool empty() const { return sprites.empty() && labels.empty(); }
    void clear() {
      sprites.clear();
      labels.clear();
    }
  };
  // A camera's view as last drawn, the generation of it that kept commands name, and the
  // places in the draw order it sees (for the order's version, culling mask, far plane and z
  // they were picked at).
  struct KeptView {
    int64_t camera = 0;
    Mat4 worldToScreen;
    PixelRect clip;
    uint64_t generation = 0;
    bool used = false;
    std::vector<uint32_t> sees;
    uint64_t seesVersion = 0;  // counts the times sees was gathered
    uint64_t orderVersion = 0;
    uint32_t cullingMask = 0;
    float farClip = 0, z = 0;
  };
  RenderDevice(std::unique_ptr<DrawBackend> backend, bool headless);
  void drawFrame(World& world);
  void forgetKeptCommands();
  // Brings the draw order up to date, and the kept commands along with it.
  void refreshOrder(World& world);
  // cam's view onto the screen, and its clip in clip_; false when it shows nothing.
  bool viewOf(const Camera& cam, View& v);
  // How many of last frame's commands this one keeps as they stand (prefix_, when nothing it
  // was made from changed; else none, and prefix_ is let go); cameras: the world's, in order.
  size_t keptPrefix(const World& world, std::span<Camera* const> cameras);
  // After the frame is planned: what the next frame may keep of it, up to liveBegin.
  void notePrefix(size_t liveBegin);
  void letGoPrefix();
  void addCamera(const Camera& cam);
  // Carries out the frame, from the kept layers where the cache can.
  void drawList();
  void addOffscreenCamera(const Camera& cam);
  // cam's kept view, with a new generation whenever its matrix or clip differ from the last.
  KeptView& keptView(const Camera& cam, const Mat4& worldToScreen);
  // The places in the draw order that cam may show, far to near.
  const std::vector<uint32_t>& seenBy(const Camera& cam, KeptView* kept);
  // The renderers cam sees, through v (kept: cam's kept view, none offscreen), from its from-th
  // place on.
  void addItems(const Camera& cam, const View& v, KeptView* kept, size_t from);
  // kept: the renderer's kept commands (none when commands are not kept).
  // stamp: r's world stamp.
  void addSprite(const View& v, const SpriteRenderer& r, uint64_t stamp, KeptCommands* kept);
  void addOffscreenSprite(const View& v, const SpriteRenderer& r);
  void addLine(const View& v, const LineRenderer& r);
  // stamp: r's world stamp; kept: its kept commands (none when commands are not kept).
  void addLabel(const View& v, const TextLabel& r, uint64_t stamp, KeptCommands* kept);
  // Adds the label's commands as laid out now.
  void addLabelCommands(const View& v, const TextLabel& r);
  void addLayout(const TextLayout& layout, const Mat4& toScreen, Color c, int64_t owner);
  // Draws what was added to overlay_ at once (the controls pass draws over a finished frame).
  void drawOverlay();

  std::unique_ptr<DrawBackend> backend_;
  bool headless_;
  MaskedTextureCache masked_;
  DrawOrder order_;
  // Each sprite's commands, made again only when what they are made from changed; on while
  // the frame cache is.
  std::vector<KeptCommands> kept_;
  std::vector<int64_t> keptIds_;  // whose they are
  std::vector<KeptView> views_;
  std::vector<uint32_t> seesScratch_;  // what a camera sees offscreen
  uint64_t nextViewGeneration_ = 1;
  uint64_t nextMade_ = 1;  // numbers kept commands as they are made
  FrameCache cache_;
  bool cacheOn_ = true;
  // The start of the frame kept as it stands from the last (cache on), and whether this frame
  // kept it; the frame's size after each place the first camera drew this frame (from its
  // firstFrom_-th on), and where the world's log of changes stood as the frame began.
  StillPrefix prefix_;
  bool prefixKept_ = false;
  std::vector<size_t> firstEnds_;
  size_t firstFrom_ = 0;
  const Camera* firstCamera_ = nullptr;
  uint64_t frameLogAt_ = 0;
  std::vector<int64_t> heldMasks_;  // the kept sprites' composites held in masked_
  // What the screen holds: whether the frame was composed from the kept layers, which of them,
  // and where it drew over them (live commands and the controls pass).
  bool composed_ = false, lastComposed_ = false;
  bool lastUnderUsed_ = false, lastOverUsed_ = false;
  PixelRect lastLive_;
  DrawList frame_;    // the frame being drawn when nothing is kept (else the cache's)
  DrawList overlay_;  // controls drawn over it
  DrawList* adding_ = &frame_;
  Offscreen* offscreen_ = nullptr;  // while a frame is recorded for elsewhere
  PixelRect clip_;                  // where added commands draw
  World* world_ = nullptr;
  Fonts* fonts_ = nullptr;
  int width_ = 0, height_ = 0;
  bool drawRequested_ = false;
  bool onlyChanges_ = false;
  uint64_t lastDrawn_ = 0;  // the signature of the last frame drawn
  bool drewThisFrame_ = false;
  bool warnedNoFonts_ = false;
  uint64_t framesDrawn_ = 0;
  uint64_t framesFromKept_ = 0;
  std::vector<DrawVertex> verts_;
  std::vector<uint32_t> readBuffer_;  // kept between reads of the screen, which may be whole
};

}  // namespace tv
