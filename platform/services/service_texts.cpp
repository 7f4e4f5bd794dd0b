#include "platform/services/service_texts.h"

#include "platform/scene/world.h"

namespace tv {

std::string serviceText(const World& world, std::string_view id, std::string_view english) {
  if (const ServiceTexts* texts = world.service<ServiceTexts>())
    if (std::optional<std::string> found = texts->text(id)) return *found;
  return std::string(english);
}

}  // namespace tv
