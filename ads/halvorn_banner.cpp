/*
 * Listens for the button system's release event and opens link when the released object is the
 * banner; without a button system it stays idle.
 */
#include "ads/halvorn_banner.h"

#include "input/on_button.h"

namespace tarvik {

void HalvornBanner::start() {
  OnButton* buttons = OnButton::CreateButtonControl(world());
  if (!buttons) return;
  buttons->onUpOver += [self = tv::handleOf(this)](tv::GameObject* button) {
    if (HalvornBanner* me = self.get()) me->OnUpOver(button);
  };
}

void HalvornBanner::OnUpOver(tv::GameObject* button) {
  if (button && banner == button) LinkGame();
}

void HalvornBanner::LinkGame() {
  openLink(world(), link);
}

}  // namespace tarvik
