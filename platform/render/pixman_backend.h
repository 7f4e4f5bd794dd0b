// Draws with pixman into a plain pixel buffer: headless runs, and windows without a GPU (the
// host shows the buffer). Each quad is one composite: its texture through its affine map with
// bilinear filtering, inside the clip, its opacity through a mask. The frame is cut into bands
// of rows drawn side by side on a few threads; each band runs the commands in order, so the
// result is the same as drawing the whole in one go.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/worker_pool.h"
#include "platform/render/draw_backend.h"
#include "platform/render/pixman_prescaled.h"
#include "platform/render/pixman_textures.h"

namespace tv {

class PixmanBackend : public DrawBackend {
 public:
  // Shows a finished frame: width x height 0xXXRRGGBB words, rows top down.
  using Presenter = std::function<void(const uint32_t* pixels, int width, int height)>;

  // A width x height target (sides of at least 1); present may be empty (headless).
  PixmanBackend(int width, int height, Presenter present = {});
  ~PixmanBackend() override;

  bool fit(int width, int height) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  TextureFacts prepare(const TexturePtr& texture) override;
  std::function<void()> copyAheadWork(std::vector<TexturePtr> pictures) override {
    return textures_.copyAheadWork(std::move(pictures));
  }
  void draw(const DrawList& list, size_t begin, size_t end) override;
  bool drawInto(DrawLayer layer) override;
  void showUnder(const PixelRect& r) override;
  void showOver(const PixelRect& r) override;
  bool keepsScreen() const override { return true; }
  bool readPixels(const PixelRect& r, uint32_t* out) override;
  void present() override;
  void endFrame() override;
  size_t textureCount() const override { return textures_.size(); }
  uint64_t uploadCount() const override { return textures_.conversions(); }

 private:
  struct Band;
  // What a command of the current draw() draws from: its texture's copy, or (a quad drawn at
  // its size) the texels it shows, perhaps resampled, with the quad on whole pixels.
  struct Source {
    const PixmanPicture* picture = nullptr;
    bool resampled = false;
    std::array<DrawVertex, 4> quad{};
  };
  void drawBand(const DrawList& list, size_t begin, size_t end, const PixelRect& rows);
  std::vector<uint32_t>& pixelsOf(DrawLayer layer);
  // Runs task on the rows of the target in bands, side by side when pixels (an estimate of
  // the work) are many.
  void inBands(const PixelRect& rows, int64_t pixels,
               const std::function<void(const PixelRect&)>& task);

  int width_, height_;
  std::vector<uint32_t> pixels_, under_, over_;
  DrawLayer target_ = DrawLayer::screen;
  // Where the over layer holds anything: per band of kOverBandRows rows, the columns touched.
  std::vector<PixelRect> overTouched_;
  Presenter present_;
  PixmanTextures textures_;
  PixmanPrescaled prescaled_;
  std::vector<Source> sources_;
  std::unique_ptr<WorkerPool> pool_;
};

}  // namespace tv
