/*
 * Looks up a texture slot without adding it; an unset one gives null.
 */
#include "platform/render/material.h"

namespace tv {

TexturePtr Material::getTexture(const std::string& slot) const {
  auto it = textures_.find(slot);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace tv
