// The services' texts as the world provides them, for the screens built in the world.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/world.h"
#include "platform/services/service_texts.h"

namespace tv {

// id's text from the world's ServiceTexts, or english when it has none.
inline std::string serviceText(const World& world, std::string_view id, std::string_view english) {
  return serviceText(world.service<ServiceTexts>(), id, english);
}

}  // namespace tv
