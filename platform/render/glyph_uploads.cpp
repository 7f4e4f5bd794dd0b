/*
 * Expands a page's coverage bytes into white pixels in a shared scratch buffer and copies them to
 * a texture, which get() hands back until the page's version or height differs from the recorded
 * one.
 */
#include "platform/render/glyph_uploads.h"

#include <SDL.h>

#include <string>

#include "platform/core/log.h"

namespace tv {

SDL_Texture* GlyphUploads::get(const GlyphPagePtr& page) {
  if (!page || page->width() == 0 || page->height() == 0) return nullptr;
  Entry& e = entries_.entry(page);
  // Height is compared too, because growTo() leaves the version alone.
  if (e.version == page->version() && e.height == page->height())
    return e.failed ? nullptr : e.texture;
  // Recorded before the texture is made, so a failure is remembered and not tried again until the
  // page changes.
  e.version = page->version();
  if (e.texture && (e.width != page->width() || e.height != page->height())) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (!e.texture) {
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  page->width(), page->height());
    e.width = page->width();
    e.height = page->height();
    if (!e.texture) {
      if (!e.failed) logError("cannot upload glyphs '" + page->name() + "': " + SDL_GetError());
      e.failed = true;
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  e.failed = false;
  pixels_.resize(static_cast<size_t>(page->width()) * static_cast<size_t>(page->height()));
  const uint8_t* in = page->data();
  // Coverage 0x80 becomes 0x80ffffff.
  for (size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = (uint32_t{in[i]} << 24) | 0xffffffu;
  SDL_UpdateTexture(e.texture, nullptr, pixels_.data(), page->width() * 4);
  return e.texture;
}

}  // namespace tv
