// The preview of a snapshot over the editing screen, with its close, save and share buttons.
#pragma once

namespace tarvik {

struct MainScene;

void buildPreviewPanel(MainScene& scene);

}  // namespace tarvik
