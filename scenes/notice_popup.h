// The notice pop-up: a scrim that keeps touches from the screen behind, a card with the
// message, and its cancel and OK buttons.
#pragma once

namespace tarvik {

struct MainScene;

void buildNoticePopup(MainScene& scene);

}  // namespace tarvik
