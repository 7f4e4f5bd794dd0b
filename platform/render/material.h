// A material: what a renderer draws with. Named texture slots ("_MainTex", "_MaskTex"),
// a colour and a shader kind.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/image/texture.h"

namespace tv {

enum class Shader {
  sprite,        // sprite pixel x tint
  spriteMasked,  // sprite pixel x tint, opacity x (1 - alpha of _MaskTex)
  line,          // solid colour
};

inline constexpr const char* kMainTex = "_MainTex";
inline constexpr const char* kMaskTex = "_MaskTex";

class Material {
 public:
  explicit Material(Shader shader = Shader::sprite, std::string name = "Default")
      : shader_(shader), name_(std::move(name)) {}

  Shader shader() const { return shader_; }
  const std::string& name() const { return name_; }
  Color color() const { return color_; }
  void setColor(Color c) {
    color_ = c;
    ++changes_;
  }
  void setTexture(const std::string& slot, TexturePtr tex) {
    textures_[slot] = std::move(tex);
    ++changes_;
  }
  TexturePtr getTexture(const std::string& slot) const;
  bool hasTexture(const std::string& slot) const { return getTexture(slot) != nullptr; }
  // The part of _MainTex that a renderer without a sprite shows, in texture coordinates
  // (0 to 1, origin lower left): a video surface shows a crop of its stream this way.
  Rect mainTextureRect() const { return mainTextureRect_; }
  void setMainTextureRect(Rect uv) {
    mainTextureRect_ = uv;
    ++changes_;
  }
  // Counts changes of the colour, the slots and the rectangle: an equal count means the same
  // material as drawn before (the pixels of its textures have versions of their own).
  uint64_t changes() const { return changes_; }
  // A copy with the same slots, for a renderer's own instance.
  std::shared_ptr<Material> instance() const { return std::make_shared<Material>(*this); }

 private:
  Shader shader_;
  std::string name_;
  Color color_ = Color::white();
  Rect mainTextureRect_{0, 0, 1, 1};
  std::map<std::string, TexturePtr> textures_;
  uint64_t changes_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace tv
