#include "library/item_image.h"

#include <algorithm>

#include "platform/render/sprite.h"

namespace tarvik {

void ItemImage::SetImage(tv::TexturePtr tex) {
  image = std::move(tex);
  if (!Renderer) return;
  Renderer->material().setTexture(tv::kMainTex, image);
  if (!image) {
    Renderer->setSprite(nullptr);
    return;
  }
  // The renderer draws a sprite; size it so the image fits its cell whatever its resolution.
  const float longest = static_cast<float>(std::max(image->width(), image->height()));
  Renderer->setSprite(tv::Sprite::fromTexture(image, longest / thumbnailSize));
}

}  // namespace tarvik
