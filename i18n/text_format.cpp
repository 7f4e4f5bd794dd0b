/*
 * Copies the pattern from left to right in a single pass, putting arguments in place of their
 * placeholders.
 */
#include "i18n/text_format.h"

#include <cctype>

namespace tarvik {

std::string fillArguments(std::string_view pattern, std::span<const std::string> args) {
  std::string out;
  out.reserve(pattern.size());
  size_t i = 0;
  while (i < pattern.size()) {
    if (pattern[i] == '{') {
      size_t j = i + 1;
      size_t index = 0;
      // Nine digits keep the index far from overflowing.
      while (j < pattern.size() && j - i <= 9 &&
             std::isdigit(static_cast<unsigned char>(pattern[j])))
        index = index * 10 + static_cast<size_t>(pattern[j++] - '0');
      // j > i + 1 demands a digit, so "{}" stays. In "{12}" the scan stops at j = i + 3, and 13
      // arguments are needed.
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    out += pattern[i++];
  }
  return out;
}

}  // namespace tarvik
