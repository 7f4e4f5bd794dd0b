// The library screen: the tab chooser and the four-column grid of a tab's images, in a
// region of its own that cameraLibrary shows while the screen is up, so that four columns
// of the library's 1.7-unit pitch fit the width.
#pragma once

namespace tarvik {

struct MainScene;

void buildLibraryScreen(MainScene& scene);

}  // namespace tarvik
