#include "canvas/outline_cache.h"

#include <algorithm>

#include "platform/physics/colliders.h"

namespace tarvik {

const OutlineCache::Paths& OutlineCache::outline(const tv::Sprite& sprite) {
  const tv::TexturePtr& texture = sprite.texture();
  for (Entry& e : entries_) {
    // The weak pointer tells a live picture from a new one at a freed address.
    if (e.key != texture.get() || e.texture.lock() != texture) continue;
    if (e.version != texture->version() || !(e.rect == sprite.rect()) ||
        !(e.pivot == sprite.pivot()) || e.pixelsPerUnit != sprite.pixelsPerUnit()) {
      e.paths = tv::traceSpriteOutline(sprite);
      e.version = texture->version();
      e.rect = sprite.rect();
      e.pivot = sprite.pivot();
      e.pixelsPerUnit = sprite.pixelsPerUnit();
    }
    return e.paths;
  }
  // Pictures that are gone make room before a new one is added.
  std::erase_if(entries_, [](const Entry& e) { return e.texture.expired(); });
  entries_.push_back({texture, texture.get(), texture ? texture->version() : 0, sprite.rect(),
                      sprite.pivot(), sprite.pixelsPerUnit(), tv::traceSpriteOutline(sprite)});
  return entries_.back().paths;
}

}  // namespace tarvik
