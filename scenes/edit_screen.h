// The editing screen around the canvas: the top bar (discard, undo, redo, library, import,
// save) and the bottom dock with the library's thumbnail strip.
#pragma once

namespace tarvik {

struct MainScene;

void buildEditScreen(MainScene& scene);

}  // namespace tarvik
