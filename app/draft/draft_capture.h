// The composition on the canvas, taken as a draft: cheap enough for the main thread after
// every step. It shares the textures it finds (the history's copies of masks, the loaded
// pictures), which never change; only a mask edited since the last step is copied.
#pragma once

#include "app/draft/draft_data.h"

namespace tv {
class Resources;
}  // namespace tv

namespace tarvik {

class ControlItem;
class FullResolution;
class SaveStep;

// resources names the library's pictures; without it every picture is kept by its pixels.
// sharp, where given, lends the full-resolution copies of those pictures.
Draft captureDraft(const ControlItem& control, const SaveStep& history, tv::Resources* resources,
                   const FullResolution* sharp = nullptr);

}  // namespace tarvik
