#include "app/app_dump.h"

#include <string>

#include "app/manager.h"
#include "app/menu.h"
#include "app/notice.h"
#include "i18n/language_manager.h"
#include "platform/host/state_dump.h"
#include "platform/scene/world.h"

namespace tarvik {

namespace {

const char* languageName(LanguageManager::Language l) {
  switch (l) {
    case LanguageManager::Language::vietnamese:
      return "vietnamese";
    case LanguageManager::Language::english:
      return "english";
    case LanguageManager::Language::japan:
      return "japan";
    case LanguageManager::Language::indonesia:
      return "indonesia";
  }
  return "unknown";
}

}  // namespace

void addAppDumpFields(tv::StateDump& dump, Menu& menu) {
  Menu* m = &menu;
  dump.setField("menuState", menu, [m] { return tv::Json(menuStateName(m->menuState())); });
  dump.setField("language", menu, [m] {
    const LanguageManager* languages = LanguageManager::Instance(m->world());
    return languages ? tv::Json(languageName(languages->language())) : tv::Json();
  });
  dump.setField("popupShown", menu, [m] {
    const Notice* notice = m->manager ? m->manager->notice : nullptr;
    return tv::Json(notice && notice->shown());
  });
  dump.setField("popupText", menu, [m] {
    const Notice* notice = m->manager ? m->manager->notice : nullptr;
    return notice && notice->shown() ? tv::Json(notice->shownText()) : tv::Json();
  });
}

}  // namespace tarvik
