// The cross-promotion banner for the maker's other game: a finger lifted over the banner it
// went down on, without having left it, opens the game's store page.
#pragma once

#include <string>

#include "ads/links.h"
#include "platform/core/handle.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tarvik {

class HalvornBanner : public tv::Component {
 public:
  // The banner the user taps; it carries a 2D collider. Set in the scene.
  tv::Handle<tv::GameObject> banner;
  // The game's store page.
  std::string link = outboundLinks().halvornStore;

  // Subscribes to the button system's release-over event.
  void start() override;
  void OnUpOver(tv::GameObject* button);
  void LinkGame();
};

}  // namespace tarvik
