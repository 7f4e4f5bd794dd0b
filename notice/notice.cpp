#include "notice/notice.h"

#include "i18n/language_text.h"
#include "platform/core/log.h"

namespace tarvik {

void Notice::ShowPopUp(const std::string& key, std::function<void()> action) {
  callBack = std::move(action);
  if (tv::TextLabel* label = text.get()) {
    LanguageText* localised = label->getComponent<LanguageText>();
    if (!localised) localised = label->gameObject().addComponent<LanguageText>();
    localised->SetKey(key);
  }
  show();
}

void Notice::ShowDescribePopUp(const std::string& describe, std::function<void()> action) {
  callBack = std::move(action);
  if (tv::TextLabel* label = text.get()) {
    // A key left from an earlier pop-up would put its text back on the next language change.
    if (LanguageText* localised = label->getComponent<LanguageText>()) localised->key.clear();
    label->setText(describe);
  }
  show();
}

void Notice::OK() {
  // A copy: the action may show the pop-up again and so replace callBack while it runs.
  if (callBack) {
    const std::function<void()> action = callBack;
    action();
  }
  Cancel();
}

void Notice::Cancel() {
  if (tv::GameObject* root = popUpNotice.get()) root->setActive(false);
}

void Notice::show() {
  tv::GameObject* root = popUpNotice.get();
  if (!root) {
    tv::logWarning("the notice has no pop-up object to show");
    return;
  }
  root->setActive(true);
}

bool Notice::shown() const {
  const tv::GameObject* root = popUpNotice.get();
  return root && root->activeInHierarchy();
}

std::string Notice::shownText() const {
  const tv::TextLabel* label = text.get();
  return label ? label->text() : std::string();
}

}  // namespace tarvik
