/*
 * Keeps one SDL copy per source texture and refills it when the recorded version no longer
 * matches. get() is where uploading happens: it finds or makes the entry and calls upload(), which
 * also works out whether the pixels are opaque or all alike. opaque() and uniformColor() just read
 * those results, so they describe the last upload and need get() to have run first.
 */
#include "platform/render/texture_uploads.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/image/pixel_words.h"

namespace tv {

bool TextureUploads::opaque(const TexturePtr& texture) const {
  const Entry* e = entries_.find(texture.get());
  return e && !e->failed && e->opaque;
}

std::optional<Color32> TextureUploads::uniformColor(const TexturePtr& texture) const {
  const Entry* e = entries_.find(texture.get());
  if (!e || e->failed || !e->uniform) return std::nullopt;
  return e->first;
}

SDL_Texture* TextureUploads::get(const TexturePtr& texture) {
  if (!texture || texture->width() == 0 || texture->height() == 0) return nullptr;
  Entry& e = entries_.entry(texture);
  // The version is recorded even when the upload fails, so a failed texture is not tried again
  // each frame but only once its version changes.
  if (e.version == texture->version()) return e.failed ? nullptr : e.texture;
  e.version = texture->version();
  e.failed = !upload(*texture, e);
  return e.failed ? nullptr : e.texture;
}

bool TextureUploads::upload(const Texture2D& src, Entry& e) {
  const int w = src.width(), h = src.height();
  // An SDL texture cannot change size, so a new size needs a new texture; at the same size the old
  // one is refilled.
  if (e.texture && (e.width != w || e.height != h)) {
    SDL_DestroyTexture(e.texture);
    e.texture = nullptr;
  }
  if (!e.texture) {
    e.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!e.texture) {
      logError("cannot upload texture '" + src.name() + "' (" + std::to_string(w) + "x" +
               std::to_string(h) + "): " + SDL_GetError());
      return false;
    }
    e.width = w;
    e.height = h;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0) {
    logError("cannot write texture '" + src.name() + "': " + SDL_GetError());
    return false;
  }
  uint8_t minAlpha = 255;
  // Reading pixel 0 relies on get() having turned away textures with no width or height.
  const Color32 first = src.data()[0];
  bool uniform = true;
  for (int y = 0; y < h; ++y) {
    // The pitch is in bytes and may be larger than four times the width, so each row's start is
    // found in bytes.
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) +
                                            static_cast<ptrdiff_t>(y) * pitch);
    const Color32* row = src.topDownRow(y);
    for (int x = 0; x < w; ++x) {
      const Color32 c = row[x];
      minAlpha = std::min(minAlpha, c.a);
      uniform = uniform && c == first;
      out[x] = argbWord(c);
    }
  }
  SDL_UnlockTexture(e.texture);
  e.opaque = minAlpha == 255;
  e.uniform = uniform;
  e.first = first;
  ++uploads_;
  return true;
}

}  // namespace tv
