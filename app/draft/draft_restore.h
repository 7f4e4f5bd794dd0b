// Puts a draft back on the canvas: the background's photo and pick shape, every layer in its
// order with its picture, mask, place, flips and lock, the selection and the controller's
// tool, and the whole history with its cursor, so that undo and redo go on where they were.
// The composition comes back in the world units it was made in; on a screen of another shape
// the canvas view shows its photo whole, as it does for a photo picked there.
#pragma once

#include <string>
#include <vector>

#include "app/draft/draft_data.h"

namespace tv {
class Resources;
}  // namespace tv

namespace tarvik {

class ControlItem;
class CreateLayer;
class FullResolution;
class SaveStep;

struct DraftRestore {
  bool restored = false;
  std::string refusal;  // why nothing was restored
  // Library pictures that no longer exist: the layers that showed them are left out.
  std::vector<std::string> missingPictures;
  size_t layersLeftOut = 0;
};

// The canvas is expected fresh: no layer yet, an empty history. sharp, where given, keeps
// the pictures' full-resolution copies again, for the saved picture.
DraftRestore restoreDraft(const Draft& draft, ControlItem& control, CreateLayer& layers,
                          SaveStep& history, tv::Resources* resources,
                          FullResolution* sharp = nullptr);

}  // namespace tarvik
