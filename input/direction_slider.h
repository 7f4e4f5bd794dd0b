// The axis along which a slider's handle moves.
#pragma once

#include <cstdint>

namespace tarvik {

enum class DirectionSlider : int32_t { horizontal = 0, vertical = 1 };

}  // namespace tarvik
