// Shows one picture per language on the sprite renderer of the same object, and follows every
// change of language.
#pragma once

#include <vector>

#include "i18n/language_manager.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace tarvik {

class LanguageSprite : public tv::Cloneable<LanguageSprite> {
 public:
  // One sprite per language, by Language value.
  std::vector<tv::SpritePtr> sprites;

  // Shows the current language's picture at once, as LanguageText does.
  void awake() override;
  void start() override;
  void SetText(LanguageManager::Language language);
  void OnChangeLanguage(LanguageManager::Language language) { SetText(language); }
};

}  // namespace tarvik
