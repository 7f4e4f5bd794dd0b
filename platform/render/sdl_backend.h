// Draws through the window's GPU renderer, SDL_RenderGeometry for every quad.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/draw_backend.h"
#include "platform/render/glyph_uploads.h"
#include "platform/render/texture_uploads.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace tv {

class SdlBackend : public DrawBackend {
 public:
  // Draws through a renderer the host owns; the backend must go before it.
  explicit SdlBackend(SDL_Renderer* renderer);
  ~SdlBackend() override;

  bool fit(int width, int height) override;
  int width() const override { return width_; }
  int height() const override { return height_; }
  TextureFacts prepare(const TexturePtr& texture) override;
  void draw(const DrawList& list, size_t begin, size_t end) override;
  bool drawInto(DrawLayer layer) override;
  void showUnder(const PixelRect& r) override;
  void showOver(const PixelRect& r) override;
  bool keepsScreen() const override { return false; }
  bool readPixels(const PixelRect& r, uint32_t* out) override;
  void present() override;
  void endFrame() override;
  size_t textureCount() const override { return uploads_->size(); }
  uint64_t uploadCount() const override { return uploads_->uploadCount(); }

 private:
  void drawShape(const DrawCommand& c, const DrawVertex* q);
  void drawTextured(const DrawCommand& c, SDL_Texture* t, const DrawList& list, int texWidth,
                    int texHeight);
  // Draws count / 4 quads inside clip_.
  void submitQuads(SDL_Texture* t, const SDL_Vertex* verts, int count);
  void setClip(const PixelRect& clip);
  // The layer's texture, made at the output's size; nullptr (logged once) when it cannot be.
  SDL_Texture* layer(DrawLayer which);

  SDL_Renderer* renderer_;
  std::unique_ptr<TextureUploads> uploads_;
  GlyphUploads glyphs_;
  PixelRect clip_;
  int width_ = 0, height_ = 0;
  struct Layer {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  Layer under_, over_;
  bool warnedLayer_ = false;
  bool warnedGeometry_ = false;
  std::vector<int> indices_;
  std::vector<SDL_Vertex> verts_;
  std::vector<DrawVertex> corners_;  // texture coordinates from 0 to 1
};

}  // namespace tv
