// The camera screen: the live view, the shutter and the button that uses the photo.
#pragma once

namespace tarvik {

struct MainScene;

void buildCameraScreen(MainScene& scene);

}  // namespace tarvik
