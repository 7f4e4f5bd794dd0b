/*
 * Converts between UTF-8 bytes and code points, with U+FFFD standing in for whatever is malformed.
 * isValidUtf8() is built on the other two: it decodes, encodes again and compares.
 */
#include "platform/render/utf8.h"

namespace tv {

std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> out;
  // Each code point uses up at least one byte, so this is enough room for the whole result.
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    int len = 0;
    char32_t cp = 0;
    // The smallest code point that needs this length. It catches overlong forms: C0 80 decodes to
    // 0, below 0x80, and is replaced.
    char32_t minimum = 0;
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    } else if ((b0 & 0xE0) == 0xC0) {
      len = 2, cp = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      len = 3, cp = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      len = 4, cp = b0 & 0x07, minimum = 0x10000;
    } else {
      // A continuation byte with no lead before it, or a byte from F8 up, is replaced on its own.
      out.push_back(kReplacementChar);
      ++i;
      continue;
    }
    int k = 1;
    for (; k < len && i + static_cast<size_t>(k) < text.size(); ++k) {
      const auto b = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) break;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (b & 0x3F);
    }
    if (k < len) {
      // Truncated sequence: skip what was read and resume at the offending byte.
      out.push_back(kReplacementChar);
      // k is at least 1, so the loop moves on. E2 82 41 gives one U+FFFD for the first two bytes,
      // then 41 is read as 'A'.
      i += static_cast<size_t>(k);
      continue;
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    out.push_back(cp < minimum || cp > 0x10FFFF || surrogate ? kReplacementChar : cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string encodeUtf8(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

bool isValidUtf8(std::string_view text) {
  std::string again;
  again.reserve(text.size());
  // A malformed sequence comes back as EF BF BD and so differs from the input, while a U+FFFD
  // properly encoded in the text comes back unchanged.
  for (char32_t cp : decodeUtf8(text)) again += encodeUtf8(cp);
  return again == text;
}

}  // namespace tv
