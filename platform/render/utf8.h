// UTF-8 decoding for text drawing and glyph look-ups.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tv {

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Code points of a UTF-8 string; each malformed sequence becomes one U+FFFD.
std::vector<char32_t> decodeUtf8(std::string_view text);
// Whether the string is well-formed UTF-8.
bool isValidUtf8(std::string_view text);
// One code point as UTF-8 (an invalid one as U+FFFD).
std::string encodeUtf8(char32_t cp);

}  // namespace tv
