// The interface art of one world's scenes, kept from one scene build to the next: a scene
// built again (at start-up, for a new picture) takes the plates, discs and backdrops the last
// one painted instead of painting them anew. Only what the scene shows is kept: after a build
// the pictures no object holds any more are let go.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/image/texture.h"
#include "platform/render/sprite.h"

namespace tv {
class World;
}

namespace tarvik::art {

class Shelf {
 public:
  // The picture painted by paint for what (a name) and values (everything that sets its
  // look): painted on the first ask, the kept one after. Pictures from the shelf are shared:
  // they are never painted over.
  tv::TexturePtr get(const std::string& what, std::vector<float> values,
                     const std::function<tv::TexturePtr()>& paint);

  // The painters of scene_art.h, kept.
  tv::TexturePtr plate(tv::Vec2 size, float radius, tv::Color fill, float rimWidth = 0,
                       tv::Color rimColour = tv::Color::clear());
  tv::TexturePtr raisedPlate(tv::Vec2 size, float radius, tv::Color fill, float margin);
  tv::TexturePtr disc(float diameter, tv::Color fill, float rimWidth = 0,
                      tv::Color rimColour = tv::Color::clear());
  tv::SpritePtr backdrop(tv::Vec2 size, tv::Color bottom, tv::Color top, tv::Color glow,
                         tv::Vec2 glowAt, float glowRadius);
  tv::TexturePtr solid(tv::Color c);

  // Lets go of the pictures nothing but the shelf holds.
  void sweep();
  size_t keptCount() const { return kept_.size(); }

 private:
  std::map<std::pair<std::string, std::vector<float>>, tv::TexturePtr> kept_;
};

// The world's shelf.
Shelf& shelf(tv::World& world);

}  // namespace tarvik::art
