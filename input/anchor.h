// Which part of a camera's view an interface element follows when the screen's shape changes.
#pragma once

#include <cstdint>

namespace tarvik {

enum class Anchor : int32_t { None = 0, Top = 1, Bottom = 2 };

}  // namespace tarvik
