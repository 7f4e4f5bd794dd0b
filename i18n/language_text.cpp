/*
 * Looks up the key's text in the world's LanguageManager and puts it on the label, through SetText
 * on every path. Without a manager, a label or a found text nothing changes.
 */
#include "i18n/language_text.h"

#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

void LanguageText::awake() {
  if (key.empty()) return;
  if (LanguageManager* manager = LanguageManager::Instance(world())) SetText(manager->language());
}

void LanguageText::start() {
  LanguageManager* manager = LanguageManager::Instance(world());
  if (!manager) return;
  // The handler captures a handle instead of this, because nothing here unsubscribes: once the
  // component is gone, the handle yields null and the call does nothing.
  manager->OnChangeLanguage += [self = tv::handleOf(this)](LanguageManager::Language l) {
    if (LanguageText* me = self.get()) me->OnChangeLanguage(l);
  };
  // Repeats awake()'s work in case the language changed in between.
  SetText(manager->language());
}

void LanguageText::SetKey(const std::string& newKey) {
  key = newKey;
  if (LanguageManager* manager = LanguageManager::Instance(world())) SetText(manager->language());
}

void LanguageText::SetText(LanguageManager::Language language) {
  if (key.empty()) return;
  tv::TextLabel* label = getComponent<tv::TextLabel>();
  if (!label) return;
  if (auto found = LanguageManager::GetText(world(), key, language))
    label->setText(withLineBreaks(found->text));
}

}  // namespace tarvik
