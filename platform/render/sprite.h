// A sprite: a rectangle of a texture with a pivot, measured in world units through its
// pixels per unit. Sprites never change after they are made.
#pragma once

#include <array>
#include <memory>

#include "platform/core/math.h"
#include "platform/image/texture.h"

namespace tv {

class Sprite {
 public:
  // rect in texture pixels; pivot normalised in the rect (0.5, 0.5 is the centre). A rect
  // reaching outside the texture is clipped to it; no texture gives nullptr (logged).
  static std::shared_ptr<Sprite> create(TexturePtr texture, Rect rect, Vec2 pivot,
                                        float pixelsPerUnit);
  // The whole texture, centred pivot, 100 pixels per unit.
  static std::shared_ptr<Sprite> fromTexture(TexturePtr texture, float pixelsPerUnit = 100.0f);

  const TexturePtr& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }
  // Corners in local units: lower left, upper left, upper right, lower right.
  const std::array<Vec2, 4>& vertices() const { return vertices_; }
  // Texture coordinates of the same corners.
  const std::array<Vec2, 4>& uv() const { return uv_; }
  // Local bounds (z extent 0).
  Bounds bounds() const;

 private:
  TexturePtr texture_;
  Rect rect_;
  Vec2 pivot_;
  float ppu_ = 100;
  std::array<Vec2, 4> vertices_;
  std::array<Vec2, 4> uv_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace tv
