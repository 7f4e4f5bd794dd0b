// The size of the saved picture: the capture framing's shape, its long side at least
// kMinLongSide pixels, more where the background photo is sharper (its own pixels over the
// framing), at most kMaxLongSide. It does not depend on the window's size.
#pragma once

namespace tarvik {

struct ExportSize {
  int width = 0, height = 0;
};

inline constexpr int kMinLongSide = 1920;
inline constexpr int kMaxLongSide = 4096;

// aspect: the framing's width over its height; framingLongSide: its long side in world
// units; density: the background photo's pixels per world unit (0 when there is none).
ExportSize exportSize(float aspect, float framingLongSide, float density);

}  // namespace tarvik
