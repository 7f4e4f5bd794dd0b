// Shows the text of a localisation key on the text label of the same object, and follows
// every change of language. An empty key leaves the label's text alone.
#pragma once

#include <string>

#include "i18n/language_manager.h"
#include "platform/scene/component.h"

namespace tarvik {

class LanguageText : public tv::Cloneable<LanguageText> {
 public:
  std::string key;

  LanguageText() = default;
  explicit LanguageText(std::string k) : key(std::move(k)) {}

  // Shows the current language at once: a label on an object shown in the middle of a frame
  // starts only in the next one, and would be drawn once with its scene text.
  void awake() override;
  // Subscribes to language changes and shows the current language.
  void start() override;

  // Sets key and shows it in the current language at once.
  void SetKey(const std::string& newKey);
  // The label shows key's text in language, every "*" a line break; a key the table lacks
  // leaves the label as it is.
  void SetText(LanguageManager::Language language);
  void OnChangeLanguage(LanguageManager::Language language) { SetText(language); }
};

}  // namespace tarvik
