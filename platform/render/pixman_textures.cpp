/*
 * Keeps a premultiplied copy of each drawn texture in the word format pixman reads, and remakes it
 * once the texture's version has moved on. Copies are made either by get() on the drawing thread
 * or by work on another thread, which leaves them in a locked inbox that get() empties before it
 * looks anything up. Entries are found by address but own nothing, so a lookup also checks that
 * the weak owner is still the same texture.
 */
#include "platform/render/pixman_textures.h"

#include "platform/image/pixel_words.h"

namespace tv {

// The first pixel is read before the loop, so the texture must have at least one; both callers
// here check that.
PixmanPicture pixmanCopy(const Texture2D& src) {
  PixmanPicture out;
  const int w = src.width(), h = src.height();
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  const Color32 first = src.data()[0];
  uint8_t minAlpha = 255;
  bool uniform = true;
  for (int y = 0; y < h; ++y) {
    const Color32* row = src.topDownRow(y);
    uint32_t* o = out.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
    for (int x = 0; x < w; ++x) {
      const Color32 c = row[x];
      minAlpha = std::min(minAlpha, c.a);
      uniform = uniform && c == first;
      o[x] = premultipliedArgbWord(c);
    }
  }
  out.opaque = minAlpha == 255;
  out.uniform = uniform ? std::optional<Color32>(first) : std::nullopt;
  return out;
}

std::function<void()> PixmanTextures::copyAheadWork(std::vector<TexturePtr> pictures) {
  // Captures the inbox and the textures by shared pointer and not this, so the work may finish
  // after this object is gone.
  return [inbox = inbox_, pictures = std::move(pictures)] {
    for (const TexturePtr& t : pictures) {
      if (!t || t->width() == 0 || t->height() == 0) continue;
      Arrived a{t, t->version(), pixmanCopy(*t)};
      const std::lock_guard<std::mutex> lock(inbox->mutex);
      inbox->copies.push_back(std::move(a));
      inbox->any.store(true, std::memory_order_release);
    }
  };
}

void PixmanTextures::takeArrived() {
  std::vector<Arrived> copies;
  {
    // Swapping under the lock keeps the worker's wait short. The flag is cleared under the same
    // lock, so a copy pushed later sets it again and is not missed.
    const std::lock_guard<std::mutex> lock(inbox_->mutex);
    copies.swap(inbox_->copies);
    inbox_->any.store(false, std::memory_order_relaxed);
  }
  for (Arrived& a : copies) {
    const TexturePtr texture = a.owner.lock();
    if (!texture || texture->version() != a.version) continue;
    Entry& e = entries_[texture.get()];
    // get() may have converted this version itself already; that copy stays, and with it the
    // serial that resampled copies are keyed by.
    if (e.owner.lock() == texture && e.version == a.version) continue;
    made_ = made_ || e.owner.lock() != texture;
    e = Entry{texture, a.version, std::move(a.picture)};
    e.picture.serial = ++serials_;
  }
}

const PixmanPicture* PixmanTextures::get(const TexturePtr& texture) {
  if (!texture || texture->width() == 0 || texture->height() == 0) return nullptr;
  if (inbox_->any.load(std::memory_order_acquire)) takeArrived();
  Entry& e = entries_[texture.get()];
  if (e.owner.lock() != texture) {
    // A new texture, or one that took the address of a freed one.
    e = Entry{};
    e.owner = texture;
    made_ = true;
  }
  if (e.version != texture->version()) {
    e.version = texture->version();
    e.picture = pixmanCopy(*texture);
    e.picture.serial = ++serials_;
    ++conversions_;
  }
  return &e.picture;
}

const PixmanPicture* PixmanTextures::tinted(const TexturePtr& texture, Color32 rgb) {
  const PixmanPicture* plain = get(texture);
  if (!plain) return nullptr;
  Tinted& t = tinted_[{texture.get(), rgb.r, rgb.g, rgb.b}];
  t.used = true;
  if (t.owner.lock() == texture && t.version == texture->version()) return &t.picture;
  t.owner = texture;
  t.version = texture->version();
  t.picture = *plain;
  // The one colour noted for the plain copy no longer holds after tinting; alpha is untouched, so
  // opaque still does.
  t.picture.uniform.reset();
  t.picture.serial = ++serials_;
  for (uint32_t& p : t.picture.pixels)
    p = (p & 0xff000000u) | (scaledChannel((p >> 16) & 0xff, rgb.r) << 16) |
        (scaledChannel((p >> 8) & 0xff, rgb.g) << 8) | scaledChannel(p & 0xff, rgb.b);
  ++conversions_;
  return &t.picture;
}

void PixmanTextures::dropUnused() {
  if (made_ || ++sinceLook_ >= kLookEvery) {
    for (auto it = entries_.begin(); it != entries_.end();)
      it = it->second.owner.expired() ? entries_.erase(it) : std::next(it);
    made_ = false;
    sinceLook_ = 0;
  }
  for (auto it = tinted_.begin(); it != tinted_.end();) {
    if (!it->second.used || it->second.owner.expired()) {
      it = tinted_.erase(it);
    } else {
      // Cleared for the next round: unless tinted() sets it again before the next call, the copy
      // goes then.
      it->second.used = false;
      ++it;
    }
  }
}

}  // namespace tv
