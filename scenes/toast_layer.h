// The toast: its own camera over the app (below the advert) and the plate and label that
// Toast fills, far from every other part of the scene.
#pragma once

#include <memory>

#include "platform/core/math.h"

namespace tv {
class GameObject;
}

namespace tarvik {

struct MainScene;

void buildToastLayer(MainScene& scene);
// The screen's content (screen pixels) that messages are centred across while shownWith is
// up; the screen's layout step keeps it up to date.
std::shared_ptr<tv::Rect> toastArea(const MainScene& scene, const tv::GameObject& shownWith);

}  // namespace tarvik
