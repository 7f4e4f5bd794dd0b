// The toast: its own camera over the app (below the advert) and the plate and label that
// Toast fills, far from every other part of the scene.
#pragma once

namespace tarvik {

struct MainScene;

void buildToastLayer(MainScene& scene);

}  // namespace tarvik
