// Components that draw: sprites, lines and text labels. Drawn per camera far to near
// (larger z first); at equal z in hierarchy order, later on top.
#pragma once

#include <array>
#include <string>

#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace tv {

class Renderer : public Component {
 public:
  enum class Kind { sprite, line, label };
  Renderer* asRenderer() override { return this; }
  // Which of the drawing components this is.
  virtual Kind kind() const = 0;
  // The material shared with others (as set in the scene).
  const MaterialPtr& sharedMaterial() const { return shared_; }
  void setSharedMaterial(MaterialPtr m) {
    shared_ = std::move(m);
    instance_.reset();
    noteDrawnChanged();
  }
  // This renderer's own material, copied from the shared one the first time it is touched.
  Material& material();
  bool hasMaterialInstance() const { return instance_ != nullptr; }
  // The material drawn with: the own instance when there is one, else the shared one.
  const Material* drawMaterial() const { return instance_ ? instance_.get() : shared_.get(); }
  const MaterialPtr& drawMaterialPtr() const { return instance_ ? instance_ : shared_; }
  // World-space bounds of what is drawn.
  virtual Bounds worldBounds() const = 0;

 protected:
  Renderer() = default;
  Renderer(const Renderer& o) : Component(o), shared_(o.shared_), instance_(nullptr) {
    if (o.instance_) instance_ = o.instance_->instance();
  }

 private:
  MaterialPtr shared_;
  MaterialPtr instance_;
};

// Draws its sprite. Without a sprite it draws its material's _MainTex over a unit quad
// centred on the object (a video surface sized by the object's scale), or nothing.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
 public:
  SpriteRenderer();
  Kind kind() const override { return Kind::sprite; }
  const SpritePtr& sprite() const { return sprite_; }
  void setSprite(SpritePtr s) {
    sprite_ = std::move(s);
    noteDrawnChanged();
  }
  Color color() const { return color_; }
  void setColor(Color c) {
    color_ = c;
    noteDrawnChanged();
  }
  Bounds worldBounds() const override;
  // What is drawn: the sprite's texture, else the material's _MainTex (may be none).
  TexturePtr drawTexture() const;
  // Corners in local units (lower left, upper left, upper right, lower right) and their
  // texture coordinates: the sprite's, else the unit quad's over the material's
  // mainTextureRect.
  const std::array<Vec2, 4>& localCorners() const;
  std::array<Vec2, 4> cornerUv() const;

 private:
  SpritePtr sprite_;
  Color color_ = Color::white();
};

class LineRenderer : public Cloneable<LineRenderer, Renderer> {
 public:
  LineRenderer();
  Kind kind() const override { return Kind::line; }
  // Two points in world space.
  void setPositions(Vec3 a, Vec3 b) {
    start_ = a;
    end_ = b;
    noteDrawnChanged();
  }
  Vec3 startPosition() const { return start_; }
  Vec3 endPosition() const { return end_; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void setStartWidth(float w) {
    startWidth_ = w;
    noteDrawnChanged();
  }
  void setEndWidth(float w) {
    endWidth_ = w;
    noteDrawnChanged();
  }
  Color color() const { return color_; }
  void setColor(Color c) {
    color_ = c;
    noteDrawnChanged();
  }
  Bounds worldBounds() const override;

 private:
  Vec3 start_, end_;
  float startWidth_ = 0.1f, endWidth_ = 0.1f;
  Color color_ = Color::white();
};

enum class TextAnchor {
  upperLeft,
  upperCenter,
  upperRight,
  middleLeft,
  middleCenter,
  middleRight,
  lowerLeft,
  lowerCenter,
  lowerRight,
};

enum class FontFace {
  text,   // Noto Sans CJK JP with DejaVu Sans as per-glyph fallback
  icons,  // Font Awesome
};

// Text drawn in the world, anchored at the object's position. "\n" breaks lines.
class TextLabel : public Cloneable<TextLabel, Renderer> {
 public:
  Kind kind() const override { return Kind::label; }
  const std::string& text() const { return text_; }
  void setText(std::string t) {
    text_ = std::move(t);
    noteDrawnChanged();
  }
  // Line height in world units.
  float characterSize() const { return characterSize_; }
  void setCharacterSize(float s) {
    characterSize_ = s;
    noteDrawnChanged();
  }
  Color color() const { return color_; }
  void setColor(Color c) {
    color_ = c;
    noteDrawnChanged();
  }
  TextAnchor anchor() const { return anchor_; }
  void setAnchor(TextAnchor a) {
    anchor_ = a;
    noteDrawnChanged();
  }
  FontFace face() const { return face_; }
  void setFace(FontFace f) {
    face_ = f;
    noteDrawnChanged();
  }
  bool bold() const { return bold_; }
  void setBold(bool b) {
    bold_ = b;
    noteDrawnChanged();
  }
  // Bounds as laid out by the text layout (needs the fonts; an estimate without them).
  Bounds worldBounds() const override;

 private:
  std::string text_;
  float characterSize_ = 0.3f;
  Color color_ = Color::black();
  TextAnchor anchor_ = TextAnchor::middleCenter;
  FontFace face_ = FontFace::text;
  bool bold_ = false;
};

}  // namespace tv
