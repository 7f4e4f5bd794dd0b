// The app's one confirmation pop-up: a message, OK that runs the pending action and closes,
// and cancel that only closes. Showing it again replaces both message and action.
#pragma once

#include <functional>
#include <string>

#include "platform/core/handle.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace tarvik {

class Notice : public tv::Component {
 public:
  // Root of the pop-up, shown while it is open; holds the label and the two buttons.
  tv::Handle<tv::GameObject> popUpNotice;
  // The message label; its object carries a LanguageText.
  tv::Handle<tv::TextLabel> text;
  // The action OK runs.
  std::function<void()> callBack;

  // Shows the text of a localisation key, following the language while open.
  void ShowPopUp(const std::string& key, std::function<void()> action);
  // Shows describe as it stands.
  void ShowDescribePopUp(const std::string& describe, std::function<void()> action);
  // Runs the pending action, when there is one, then closes.
  void OK();
  // Closes; the pending action is kept.
  void Cancel();

  bool shown() const;
  std::string shownText() const;

 private:
  void show();
};

}  // namespace tarvik
