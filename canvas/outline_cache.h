// Pick outlines of pictures, traced once per picture. A history rebuild gives every layer its
// picture again; tracing each of them anew would cost far more than the rest of the rebuild.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/render/sprite.h"

namespace tarvik {

class OutlineCache {
 public:
  using Paths = std::vector<std::vector<tv::Vec2>>;

  // The pick outline of a sprite: for a picture without a transparent pixel its exact
  // rectangle, else the outline of its opaque islands as the engine traces it (alpha above
  // 0.25, simplified to about a pixel). Made again when the picture's pixels changed since.
  const Paths& outline(const tv::Sprite& sprite);
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<tv::Texture2D> texture;
    const tv::Texture2D* key = nullptr;
    uint64_t version = 0;
    tv::Rect rect;
    tv::Vec2 pivot;
    float pixelsPerUnit = 0;
    Paths paths;
  };
  std::vector<Entry> entries_;
};

}  // namespace tarvik
