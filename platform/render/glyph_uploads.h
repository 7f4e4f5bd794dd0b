// GPU copies of glyph pages: white, with the page's coverage as alpha (the renderer tints
// them with the text's colour), made on first use and again when a page grew or changed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/glyph_page.h"
#include "platform/render/gpu_copies.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace tv {

class GlyphUploads {
 public:
  explicit GlyphUploads(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The page's copy, or nullptr when it is empty or could not be made (logged once a page).
  SDL_Texture* get(const GlyphPagePtr& page);
  // Frees the copies of pages that are gone.
  void dropExpired() { entries_.dropExpired(); }

 private:
  struct Entry {
    std::weak_ptr<GlyphPage> owner;
    SDL_Texture* texture = nullptr;
    uint64_t version = 0;
    int width = 0, height = 0;
    bool failed = false;
  };
  SDL_Renderer* renderer_;
  GpuCopies<GlyphPage, Entry> entries_;
  std::vector<uint32_t> pixels_;
};

}  // namespace tv
