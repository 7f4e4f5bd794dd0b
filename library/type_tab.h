// The library's tabs.
#pragma once

#include <cstdint>

namespace tarvik {

enum class TypeTab : int32_t { all = 0, chau = 1, chi = 2, phukien = 3 };

// The tab's name, used as its title's localisation key.
const char* typeTabKey(TypeTab t);

}  // namespace tarvik
