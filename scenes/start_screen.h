// The start screen: the title, the two ways to begin a picture (a gallery photo, the camera),
// the language button and the outbound links with the cross-promotion banner.
#pragma once

namespace tarvik {

struct MainScene;

void buildStartScreen(MainScene& scene);

}  // namespace tarvik
