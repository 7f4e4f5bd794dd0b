/*
 * Chooses the language and looks up texts in one table per language. language() takes the stored
 * choice or derives one from the system language; currentText hands it to GetText, which finds the
 * scene's manager, loads the tables on first use and indexes them by Language value. Since
 * setLanguage tells listeners before it stores, a listener has to use the value it is given:
 * language() still answers with the old one.
 */
#include "i18n/language_manager.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/io/app_paths.h"
#include "platform/io/key_value_store.h"
#include "platform/io/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

using Language = LanguageManager::Language;

tv::Handle<LanguageManager> LanguageManager::instance;

LanguageManager::Language defaultLanguageFor(const std::string& systemLanguage) {
  // The language part of "ll", "ll_CC", "ll-CC" or "ll_CC.UTF-8", compared without case.
  std::string code;
  // "ja_JP.UTF-8" stops at the underscore and leaves "ja". The cast to unsigned char is needed
  // because tolower is undefined for negative values other than EOF.
  for (char c : systemLanguage) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // "in" is the older code for Indonesian that some systems still report.
  if (code == "id" || code == "in" || code == "ind") return Language::indonesia;
  if (code == "ja" || code == "jpn") return Language::japan;
  if (code == "vi" || code == "vie") return Language::vietnamese;
  // An empty code or one not listed, such as "fr", ends up here.
  return Language::english;
}

namespace {

// The host's language (its --system-language or the locale's), else the locale's.
std::string systemLanguageOf(const tv::World& world) {
  if (const tv::AppPaths* paths = world.service<tv::AppPaths>();
      paths && !paths->systemLanguage.empty())
    return paths->systemLanguage;
  return tv::systemLanguage();
}

}  // namespace

LanguageManager::Language nextLanguage(Language l) {
  // Indonesian, 3, gives 4 % 4 = 0, which is Vietnamese.
  return static_cast<Language>((static_cast<int>(l) + 1) % LanguageManager::kLanguageCount);
}

LanguageManager* LanguageManager::Instance(const tv::World& world) {
  LanguageManager* kept = instance.get();
  // The kept manager counts only for its own world; for another world the search runs again and
  // its result replaces the handle.
  if (kept && &kept->world() == &world) return kept;
  LanguageManager* found = world.findObjectOfType<LanguageManager>();
  instance = tv::handleOf(found);
  return found;
}

Language LanguageManager::language() const {
  if (const tv::KeyValueStore* store = world().service<tv::KeyValueStore>();
      store && store->hasKey(kLanguageKey)) {
    const int stored = store->getInt(kLanguageKey);
    // A stored number outside 0 to 3 is ignored, as if nothing had been stored.
    if (stored >= 0 && stored < kLanguageCount) return static_cast<Language>(stored);
  }
  return defaultLanguageFor(systemLanguageOf(world()));
}

void LanguageManager::setLanguage(Language value) {
  OnChangeLanguage(value);
  if (tv::KeyValueStore* store = world().service<tv::KeyValueStore>())
    store->setInt(kLanguageKey, static_cast<int>(value));
  else
    tv::logWarning("the language choice is not kept: no settings store is installed");
}

void LanguageManager::LoadDataText() {
  // Sized before reading, so a file that fails does not shift the tables of the languages after
  // it.
  std::vector<LanguageTable> tables(textLanguages.size());
  tv::Resources* resources = world().service<tv::Resources>();
  if (!resources) tv::logError("the language files cannot be read: no resources are installed");
  for (size_t i = 0; resources && i < textLanguages.size(); ++i) {
    // A file that cannot be read (logged by Resources) leaves its table empty, so labels
    // keep the texts they have.
    if (auto content = resources->loadText(textLanguages[i]))
      tables[i] = parseLanguageTable(*content, textLanguages[i]);
  }
  dictionaryTexts = std::move(tables);
}

const std::vector<LanguageTable>& LanguageManager::DictionaryTexts() {
  // The optional tells "not loaded yet" from "loaded but empty": after a failed read the empty
  // tables stay, and only another LoadDataText call tries again.
  if (!dictionaryTexts) LoadDataText();
  return *dictionaryTexts;
}

std::optional<LanguageManager::StructLanguage> LanguageManager::GetText(const tv::World& world,
                                                                        const std::string& key,
                                                                        Language language) {
  LanguageManager* manager = Instance(world);
  if (!manager) return std::nullopt;
  const auto& tables = manager->DictionaryTexts();
  const size_t i = static_cast<size_t>(language);
  // Covers a textLanguages list shorter than the enum; a negative value becomes a huge index and
  // is caught too.
  if (i >= tables.size()) return std::nullopt;
  auto it = tables[i].find(key);
  if (it == tables[i].end()) return std::nullopt;
  return StructLanguage{it->second};
}

std::optional<std::string> currentText(const tv::World& world, const std::string& key) {
  const LanguageManager* manager = LanguageManager::Instance(world);
  if (!manager) return std::nullopt;
  const auto found = LanguageManager::GetText(world, key, manager->language());
  if (!found) return std::nullopt;
  return withLineBreaks(found->text);
}

}  // namespace tarvik
