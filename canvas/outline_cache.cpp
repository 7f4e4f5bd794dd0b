#include "canvas/outline_cache.h"

#include <algorithm>

#include "platform/physics/colliders.h"

namespace tarvik {

namespace {

// The engine's tracer counts alpha above a quarter as opaque.
constexpr uint8_t kOpaqueAbove = 63;

bool opaqueThroughout(const tv::Sprite& sprite) {
  const tv::Texture2D& t = *sprite.texture();
  const tv::Rect r = sprite.rect();
  const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
  const int x1 = static_cast<int>(r.xMax()), y1 = static_cast<int>(r.yMax());
  if (x1 <= x0 || y1 <= y0) return false;
  for (int y = y0; y < y1; ++y) {
    const tv::Color32* row = t.data() + static_cast<size_t>(y) * static_cast<size_t>(t.width());
    for (int x = x0; x < x1; ++x)
      if (row[x].a <= kOpaqueAbove) return false;
  }
  return true;
}

// A photo's pick shape is its whole rectangle, exactly: the centre of a selection is then the
// layer's own position and the frame's handles sit on the shape's edges.
OutlineCache::Paths pickOutline(const tv::Sprite& sprite) {
  if (!opaqueThroughout(sprite)) return tv::traceSpriteOutline(sprite);
  const auto& v = sprite.vertices();  // lower left, upper left, upper right, lower right
  return {{v[0], v[3], v[2], v[1]}};
}

}  // namespace

const OutlineCache::Paths& OutlineCache::outline(const tv::Sprite& sprite) {
  const tv::TexturePtr& texture = sprite.texture();
  if (!texture) {
    static const Paths kNone;
    return kNone;
  }
  for (Entry& e : entries_) {
    // The weak pointer tells a live picture from a new one at a freed address.
    if (e.key != texture.get() || e.texture.lock() != texture) continue;
    if (e.version != texture->version() || !(e.rect == sprite.rect()) ||
        !(e.pivot == sprite.pivot()) || e.pixelsPerUnit != sprite.pixelsPerUnit()) {
      e.paths = pickOutline(sprite);
      e.version = texture->version();
      e.rect = sprite.rect();
      e.pivot = sprite.pivot();
      e.pixelsPerUnit = sprite.pixelsPerUnit();
    }
    return e.paths;
  }
  // Pictures that are gone make room before a new one is added.
  std::erase_if(entries_, [](const Entry& e) { return e.texture.expired(); });
  entries_.push_back({texture, texture.get(), texture->version(), sprite.rect(), sprite.pivot(),
                      sprite.pixelsPerUnit(), pickOutline(sprite)});
  return entries_.back().paths;
}

}  // namespace tarvik
