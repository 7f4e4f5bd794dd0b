#include "i18n/service_language.h"

#include "i18n/language_manager.h"
#include "platform/scene/world.h"

namespace tarvik {

void ServiceLanguage::awake() {
  world().provide<tv::ServiceTexts>(this);
}

void ServiceLanguage::onDestroy() {
  // A newer scene's copy may have taken over already.
  if (world().service<tv::ServiceTexts>() == this) world().provide<tv::ServiceTexts>(nullptr);
}

std::optional<std::string> ServiceLanguage::text(std::string_view id) const {
  return currentText(world(), std::string(id));
}

}  // namespace tarvik
