/*
 * Derives the saved picture's pixel size from the framing's shape and the photo's sharpness.
 */
#include "media/export_size.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

ExportSize exportSize(float aspect, float framingLongSide, float density) {
  // The negated test also catches NaN.
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 9.0f / 16.0f;
  const float sharp = density * framingLongSide;
  const float wanted = std::isfinite(sharp) ? sharp : 0.0f;
  // At 9:16, 10 units at density 300 give 1688 by 3000; density 0 gives 1080 by 1920.
  const int longSide = static_cast<int>(std::clamp(
      std::lround(wanted), static_cast<long>(kMinLongSide), static_cast<long>(kMaxLongSide)));
  // The short side rounded, never below a pixel.
  auto shortSide = [&](float ratio) {
    return std::max(1, static_cast<int>(std::lround(longSide * ratio)));
  };
  if (aspect <= 1.0f) return {shortSide(aspect), longSide};
  return {longSide, shortSide(1.0f / aspect)};
}

}  // namespace tarvik
