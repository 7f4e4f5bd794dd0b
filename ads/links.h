// The web pages the app leads to, in one place, and the one way they are opened.
#pragma once

#include <string>

namespace tv {
class World;
}

namespace tarvik {

struct OutboundLinks {
  // The app's own store page: rating and feedback lead here.
  std::string appStore = "https://play.google.com/store/apps/details?id=app.tarvik.bonsai";
  // The store page of the maker's other game, Halvorn.
  std::string halvornStore = "https://play.google.com/store/apps/details?id=app.halvorn.game";
  // The community group page.
  std::string communityGroup = "https://www.facebook.com/groups/tarvik.bonsai";
};

// The addresses the app ships with.
const OutboundLinks& outboundLinks();

// Hands url to the world's UrlOpener without waiting; false (logged once) when there is no
// opener or it refused the address.
bool openLink(const tv::World& world, const std::string& url);

}  // namespace tarvik
