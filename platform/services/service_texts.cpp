/*
 * Falls back to English both without a provider and when the provider lacks the id.
 */
#include "platform/services/service_texts.h"

namespace tv {

std::string serviceText(const ServiceTexts* texts, std::string_view id, std::string_view english) {
  if (texts)
    if (std::optional<std::string> found = texts->text(id)) return *found;
  return std::string(english);
}

}  // namespace tv
