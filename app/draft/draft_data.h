// A composition as the draft keeps it: the pictures and masks once each, the canvas as it is
// (the background, then every layer under it in child order, with its lock), and the whole
// history with its cursor. Records refer to pictures and masks by their place in the lists,
// so that what several layers and steps share is kept once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "canvas/tool.h"
#include "platform/core/math.h"
#include "platform/image/texture.h"

namespace tarvik {

// No picture or mask.
inline constexpr uint32_t kDraftNone = 0xFFFFFFFF;

// The pick shape of the background: traced from a gallery photo, or the box of a camera one.
enum class BackgroundShape : uint8_t { traced = 0, box = 1 };

struct DraftPicture {
  // A library picture, by its resource path ("Chau/12.png"); empty for any other picture.
  std::string library;
  // Any other picture, its pixels as they were loaded.
  tv::TexturePtr pixels;
  // The sharper copy of those pixels that saved pictures are drawn from, where there is one.
  tv::TexturePtr full;
};

// One layer as a history step records it.
struct DraftRecord {
  uint32_t picture = kDraftNone;
  uint32_t mask = kDraftNone;
  tv::Vec3 position;  // world position, depth included
  tv::Vec3 scale;     // local scale
  tv::Vec3 rotation;  // world Euler angles
  bool active = false;
  bool selected = false;
};

// One layer of the canvas: what a step records, and its lock.
struct DraftLayer {
  DraftRecord record;
  Tool tool = Tool::autoSelect;
};

struct Draft {
  BackgroundShape backgroundShape = BackgroundShape::traced;
  Tool tool = Tool::autoSelect;  // the controller's
  std::vector<DraftPicture> pictures;
  std::vector<tv::TexturePtr> masks;
  std::vector<DraftLayer> canvas;
  std::vector<std::vector<DraftRecord>> steps;
  int32_t index = 0;
};

}  // namespace tarvik
