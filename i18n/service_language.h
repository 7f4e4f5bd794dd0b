// Gives the device services (the picker, the share sheet, the advert) their texts from the
// language tables in the current language, as the world's tv::ServiceTexts, for as long as
// it lives.
#pragma once

#include "platform/scene/component.h"
#include "platform/services/service_texts.h"

namespace tarvik {

class ServiceLanguage : public tv::Component, public tv::ServiceTexts {
 public:
  void awake() override;
  void onDestroy() override;
  // The key id's text in the current language, "*" turned into line breaks.
  std::optional<std::string> text(std::string_view id) const override;
};

}  // namespace tarvik
