// What carries out a draw list: the window's GPU renderer, or pixman into a plain pixel
// buffer (headless runs and windows without a GPU). Each keeps its own copies of the textures
// it draws, made on first use and again when a texture's version changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/render/draw_list.h"
#include "platform/render/pixel_rect.h"
#include "platform/render/texture.h"

namespace tv {

// What the render device learns of a texture before drawing it.
struct TextureFacts {
  bool usable = false;  // it has pixels and a copy of them could be made
  bool opaque = false;  // every pixel is opaque
  // The one colour of a texture whose pixels are all alike (a plain fill stretched over a
  // panel), drawn as a plain-colour quad instead.
  std::optional<Color32> uniform;
};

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
  // Carries out commands [begin, end) of the list, in order.
  virtual void draw(const DrawList& list, size_t begin, size_t end) = 0;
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
