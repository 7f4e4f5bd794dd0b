// The current language and one key-to-text table per language. The language is kept in the
// persistent store under "language"; until the user picks one it follows the system language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "i18n/language_table.h"
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/scene/component.h"

namespace tv {
class World;
}

namespace tarvik {

class LanguageManager : public tv::Component {
 public:
  enum class Language : int32_t { vietnamese = 0, english = 1, japan = 2, indonesia = 3 };
  static constexpr int kLanguageCount = 4;
  // The stored setting's key.
  static constexpr const char* kLanguageKey = "language";

  // The result of a lookup: the stored text, "*" still in it.
  struct StructLanguage {
    std::string text;
  };

  // Told the new language before it is stored.
  tv::Event<Language> OnChangeLanguage;
  // One localisation file per language, by Language value, as paths in the resources.
  std::vector<std::string> textLanguages = {"lang/vietnamese.txt", "lang/english.txt",
                                            "lang/japanese.txt", "lang/indonesian.txt"};

  // The manager of world's scene: the one kept, or else the first active one found.
  static LanguageManager* Instance(const tv::World& world);

  // Read from the store on every call; the default of the system language when nothing valid
  // is stored.
  Language language() const;
  // Tells every listener first, then stores the value.
  void setLanguage(Language language);

  // Builds the tables from textLanguages; unreadable files give empty tables.
  void LoadDataText();
  // The text of key in language, or none when that table lacks it.
  static std::optional<StructLanguage> GetText(const tv::World& world, const std::string& key,
                                               Language language);

 private:
  const std::vector<LanguageTable>& DictionaryTexts();

  std::optional<std::vector<LanguageTable>> dictionaryTexts;
  static tv::Handle<LanguageManager> instance;
};

// The language a device set to systemLanguage (an ISO 639 code, perhaps with a region such as
// "ja_JP.UTF-8") starts in.
LanguageManager::Language defaultLanguageFor(const std::string& systemLanguage);

// key's text in world's current language as a label shows it ("*" turned into line breaks),
// or none when the scene has no LanguageManager or the table lacks the key.
std::optional<std::string> currentText(const tv::World& world, const std::string& key);

// The language after l, wrapping from the last to the first.
LanguageManager::Language nextLanguage(LanguageManager::Language l);

}  // namespace tarvik
