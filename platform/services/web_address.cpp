/*
 * Scans every byte, then accepts by scheme prefix alone; the rest is not parsed.
 */
#include "platform/services/web_address.h"

#include <array>
#include <cctype>

namespace tv {

namespace {

// prefix must be lower case, as only s is folded.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool isWebAddress(std::string_view url) {
  for (char c : url) {
    // As a signed char, a UTF-8 byte could be negative and be refused as a control character.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
  }
  static constexpr std::array<std::string_view, 3> kSchemes{"https://", "http://", "mailto:"};
  for (std::string_view scheme : kSchemes)
    if (startsWithNoCase(url, scheme)) return url.size() > scheme.size();
  return false;
}

}  // namespace tv
