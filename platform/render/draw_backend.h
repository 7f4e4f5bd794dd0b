// What carries out a draw list: the window's GPU renderer, or pixman into a plain pixel
// buffer (headless runs and windows without a GPU). Each keeps its own copies of the textures
// it draws, made on first use and again when a texture's version changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/image/pixel_rect.h"
#include "platform/image/texture.h"
#include "platform/render/draw_list.h"

namespace tv {

// What the render device learns of a texture before drawing it.
struct TextureFacts {
  bool usable = false;  // it has pixels and a copy of them could be made
  bool opaque = false;  // every pixel is opaque
  // The one colour of a texture whose pixels are all alike (a plain fill stretched over a
  // panel), drawn as a plain-colour quad instead.
  std::optional<Color32> uniform;
};

// Where draw() draws: the screen, or one of the two layers a frame keeps (FrameCache), each of
// the screen's size. The under layer is opaque like the screen; the over layer starts clear
// and holds what is drawn into it with its coverage, to be laid over the screen.
enum class DrawLayer { screen, under, over };

class DrawBackend {
 public:
  virtual ~DrawBackend() = default;

  // Makes the target width x height pixels (a window's target has the window's size whatever
  // is asked); false (logged) when it cannot.
  virtual bool fit(int width, int height) = 0;
  virtual int width() const = 0;
  virtual int height() const = 0;

  // Copies the texture for drawing when it is new or changed.
  virtual TextureFacts prepare(const TexturePtr& texture) = 0;
  // Work that makes the copies of pictures about to be drawn on another thread, so that the
  // frame that first draws them does not (nothing may write them meanwhile); empty where a
  // copy costs little at first use.
  virtual std::function<void()> copyAheadWork(std::vector<TexturePtr> pictures) {
    (void)pictures;
    return {};
  }
  // Carries out commands [begin, end) of the list, in order, on the layer drawn into.
  virtual void draw(const DrawList& list, size_t begin, size_t end) = 0;
  // Draws into that layer from now on; the over layer is cleared first. False (logged once)
  // when the layer cannot be made: then the screen is drawn into.
  virtual bool drawInto(DrawLayer layer) = 0;
  // The screen's pixels in r become the under layer's.
  virtual void showUnder(const PixelRect& r) = 0;
  // The over layer's pixels in r are laid onto the screen.
  virtual void showOver(const PixelRect& r) = 0;
  // Whether the screen still holds the last frame when the next one starts (a plain buffer
  // does; a GPU's swapped buffers do not), so that a frame may redraw only what changed.
  virtual bool keepsScreen() const = 0;
  // The pixels of r (inside the target) as 0xAARRGGBB words, rows top down, width r.width();
  // false (logged) when they cannot be read.
  virtual bool readPixels(const PixelRect& r, uint32_t* out) = 0;
  // Shows the drawn frame.
  virtual void present() = 0;
  // Frees the copies of textures that are gone, and what only the finished frame used.
  virtual void endFrame() = 0;

  // Counters for tests and benchmarks.
  virtual size_t textureCount() const = 0;
  virtual uint64_t uploadCount() const = 0;
};

}  // namespace tv
