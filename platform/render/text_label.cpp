#include <algorithm>

#include "platform/render/fonts.h"
#include "platform/render/renderers.h"
#include "platform/render/utf8.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

namespace {

// Raster line height used to measure a label when no camera says how large it is drawn.
constexpr float kMeasureLinePixels = 64.0f;
// Advance of an average glyph as a share of the line height, for the estimate without fonts.
constexpr float kEstimatedAdvance = 0.6f;

Rect estimatedBox(const std::string& text, float lineHeight, TextAnchor anchor) {
  int lines = 1;
  size_t longest = 0, current = 0;
  for (char32_t cp : decodeUtf8(text)) {
    if (cp == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    longest = std::max(longest, ++current);
  }
  const float w = static_cast<float>(longest) * lineHeight * kEstimatedAdvance;
  const float h = static_cast<float>(lines) * lineHeight;
  const int a = static_cast<int>(anchor);
  return {-w * 0.5f * static_cast<float>(a % 3), -h + h * 0.5f * static_cast<float>(a / 3), w, h};
}

}  // namespace

Bounds TextLabel::worldBounds() const {
  Rect box;
  Fonts* fonts = world().service<Fonts>();
  if (fonts && fonts->loaded()) {
    const int size = fonts->sizeForLineHeight(face_, bold_, kMeasureLinePixels);
    const float unitsPerPixel =
        characterSize_ / static_cast<float>(fonts->lineSkip(face_, bold_, size));
    box = fonts->layout(text_, face_, bold_, size, anchor_, unitsPerPixel).box;
  } else {
    box = estimatedBox(text_, characterSize_, anchor_);
  }
  const Mat4 m = transform().localToWorldMatrix();
  Bounds b{m.transformPoint(Vec3{box.x, box.y, 0}), Vec3::zero()};
  b.encapsulate(m.transformPoint(Vec3{box.x, box.yMax(), 0}));
  b.encapsulate(m.transformPoint(Vec3{box.xMax(), box.yMax(), 0}));
  b.encapsulate(m.transformPoint(Vec3{box.xMax(), box.y, 0}));
  return b;
}

}  // namespace tv
