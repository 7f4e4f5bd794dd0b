// Which addresses may be handed to the system to open.
#pragma once

#include <string_view>

namespace tv {

// An http, https or mailto address with no spaces or control characters. Anything else (a
// local file, a program's own scheme, an option-like string) is refused.
bool isWebAddress(std::string_view url);

}  // namespace tv
