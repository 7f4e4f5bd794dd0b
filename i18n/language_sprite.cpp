/*
 * Puts the current language's sprite on the renderer. awake sets it early; start subscribes to the
 * manager and sets it again, which picks up a change made in between. Without a manager both leave
 * the renderer alone.
 */
#include "i18n/language_sprite.h"

#include "platform/core/log.h"
#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tarvik {

void LanguageSprite::awake() {
  if (sprites.empty()) return;
  if (LanguageManager* manager = LanguageManager::Instance(world())) SetText(manager->language());
}

void LanguageSprite::start() {
  LanguageManager* manager = LanguageManager::Instance(world());
  if (!manager) return;
  // The listener captures a handle instead of this, because it is not removed here and may be
  // called after the component is gone.
  manager->OnChangeLanguage += [self = tv::handleOf(this)](LanguageManager::Language l) {
    if (LanguageSprite* me = self.get()) me->OnChangeLanguage(l);
  };
  SetText(manager->language());
}

void LanguageSprite::SetText(LanguageManager::Language language) {
  tv::SpriteRenderer* renderer = getComponent<tv::SpriteRenderer>();
  if (!renderer) return;
  const size_t i = static_cast<size_t>(language);
  if (i >= sprites.size()) {
    tv::logWarning("'" + gameObject().name() + "' has no picture for language " +
                   std::to_string(i) + "; it keeps the one it shows");
    return;
  }
  renderer->setSprite(sprites[i]);
}

}  // namespace tarvik
