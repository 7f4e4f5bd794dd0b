/*
 * Frees a texture and lets entries without one pass null.
 */
#include "platform/render/gpu_copies.h"

#include <SDL.h>

namespace tv {

void destroyGpuTexture(SDL_Texture* texture) {
  if (texture) SDL_DestroyTexture(texture);
}

}  // namespace tv
