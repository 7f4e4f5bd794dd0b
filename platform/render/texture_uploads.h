// GPU (or software renderer) copies of textures, made on first use and made again when the
// texture's version changed. Copies of textures nobody holds any more are dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/render/gpu_copies.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tv {

class TextureUploads {
 public:
  explicit TextureUploads(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The uploaded copy, or nullptr when the texture is empty or could not be uploaded (logged
  // once per texture version).
  SDL_Texture* get(const TexturePtr& texture);
  // Whether every pixel of the uploaded copy is opaque (such copies can be drawn without
  // blending when the tint is opaque too).
  bool opaque(const TexturePtr& texture) const;
  // The one colour of an uploaded copy whose pixels are all alike (a plain fill stretched
  // over a panel, say), which is drawn as a plain-colour quad: far cheaper in software.
  std::optional<Color32> uniformColor(const TexturePtr& texture) const;
  // Frees the copies whose textures are gone.
  void dropExpired() { entries_.dropExpired(); }
  void clear() { entries_.clear(); }
  size_t size() const { return entries_.size(); }
  uint64_t uploadCount() const { return uploads_; }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> owner;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool failed = false;
    bool opaque = false;
    bool uniform = false;
    Color32 first;
  };
  bool upload(const Texture2D& src, Entry& e);

  SDL_Renderer* renderer_;
  GpuCopies<Texture2D, Entry> entries_;
  uint64_t uploads_ = 0;
};

}  // namespace tv
