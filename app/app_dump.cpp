/*
 * Publishes the app's screen, language, pop-up, preview and camera state as dump fields. Each
 * field is a function that reads the live objects when it is called, starting from the captured
 * menu; most go on through its manager. A missing manager or helper object makes a field give
 * false or an empty value instead of failing.
 */
#include "app/app_dump.h"

#include <string>

#include "app/manager.h"
#include "app/menu.h"
#include "i18n/language_manager.h"
#include "media/load_image_by_camera.h"
#include "media/take_photo.h"
#include "notice/notice.h"
#include "platform/host/state_dump.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/services/camera_service.h"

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
  // The functions capture this plain pointer, which is why each field is registered with menu as
  // its owner.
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
    // The text is given only while the pop-up shows, so text left from an earlier one is not
    // reported.
    return notice && notice->shown() ? tv::Json(notice->shownText()) : tv::Json();
  });
  dump.setField("previewShown", menu, [m] {
    const TakePhoto* snapshot = m->manager ? m->manager->takePhoto : nullptr;
    // The preview has no flag to read: it counts as shown when the parent of the snapshot's
    // picture is active.
    const tv::Transform* panel =
        snapshot && snapshot->showImage ? snapshot->showImage->transform().parent() : nullptr;
    return tv::Json(panel && panel->gameObject().activeInHierarchy());
  });
  dump.setField("cameraPlaying", menu, [m] {
    const LoadImageByCamera* camera = m->manager ? m->manager->loadImageByCamera : nullptr;
    return tv::Json(camera && camera->webCam && camera->webCam->isPlaying());
  });
  dump.setField("cameraPhoto", menu, [m] {
    const LoadImageByCamera* camera = m->manager ? m->manager->loadImageByCamera : nullptr;
    if (!camera || !camera->texture) return tv::Json();
    // Given as width, then height; a 640 by 480 photo reads [640, 480].
    return tv::Json::array({camera->texture->width(), camera->texture->height()});
  });
}

}  // namespace tarvik
