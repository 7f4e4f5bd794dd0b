/*
 * Supplies what the drawing code asks of sprite and line renderers: the texture, quad corners,
 * texture coordinates and world bounds, plus a private material on demand. For sprites these
 * answers follow one choice, the sprite if there is one and otherwise the material in use over a
 * unit quad, so corners and coordinates keep the same corner order.
 */
#include "platform/render/renderers.h"

#include <algorithm>
#include <array>

#include "platform/scene/game_object.h"

namespace tv {

namespace {

// Corners of the quad drawn without a sprite (a video surface, for instance).
constexpr std::array<Vec2, 4> kUnitQuad{Vec2{-0.5f, -0.5f}, Vec2{-0.5f, 0.5f}, Vec2{0.5f, 0.5f},
                                        Vec2{0.5f, -0.5f}};

// Starts from the first corner, not from zero, so the world origin is not drawn into the box. All
// four corners count because rotation can make any of them the extreme: a unit quad turned 45
// degrees reaches about 0.71 each way.
Bounds boundsOf(const Mat4& m, const std::array<Vec2, 4>& local) {
  Vec3 mn = m.transformPoint(Vec3{local[0]});
  Vec3 mx = mn;
  for (size_t i = 1; i < local.size(); ++i) {
    const Vec3 p = m.transformPoint(Vec3{local[i]});
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  return Bounds::fromMinMax(mn, mx);
}

}  // namespace

Material& Renderer::material() {
  // Later calls return the same instance. Don't keep the reference across setSharedMaterial, which
  // lets go of it.
  if (!instance_) {
    instance_ = shared_ ? shared_->instance() : std::make_shared<Material>();
    noteDrawnChanged();
  }
  return *instance_;
}

SpriteRenderer::SpriteRenderer() {
  setSharedMaterial(std::make_shared<Material>(Shader::sprite, "Sprites-Default"));
}

TexturePtr SpriteRenderer::drawTexture() const {
  if (sprite_) return sprite_->texture();
  const Material* m = drawMaterial();
  return m ? m->getTexture(kMainTex) : nullptr;
}

const std::array<Vec2, 4>& SpriteRenderer::localCorners() const {
  return sprite_ ? sprite_->vertices() : kUnitQuad;
}

std::array<Vec2, 4> SpriteRenderer::cornerUv() const {
  if (sprite_) return sprite_->uv();
  const Material* m = drawMaterial();
  const Rect r = m ? m->mainTextureRect() : Rect{0, 0, 1, 1};
  return {Vec2{r.x, r.y}, Vec2{r.x, r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.y}};
}

Bounds SpriteRenderer::worldBounds() const {
  // With nothing to draw, the bounds shrink to a point at the object's position.
  if (!sprite_ && !drawTexture()) return {transform().position(), Vec3::zero()};
  return boundsOf(transform().localToWorldMatrix(), localCorners());
}

LineRenderer::LineRenderer() {
  setSharedMaterial(std::make_shared<Material>(Shader::line, "Line-Default"));
}

Bounds LineRenderer::worldBounds() const {
  // The wider end pads both ends: widths 0.1 and 0.3 give 0.15 in x and y, whatever the line's
  // direction. Depth gets no padding.
  const float half = std::max(startWidth_, endWidth_) * 0.5f;
  const Vec3 mn{std::min(start_.x, end_.x) - half, std::min(start_.y, end_.y) - half,
                std::min(start_.z, end_.z)};
  const Vec3 mx{std::max(start_.x, end_.x) + half, std::max(start_.y, end_.y) + half,
                std::max(start_.z, end_.z)};
  return Bounds::fromMinMax(mn, mx);
}

}  // namespace tv
