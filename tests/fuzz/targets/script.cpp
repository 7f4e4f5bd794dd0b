// Automation scripts through the parser, and its error messages through their printing.
#include "platform/host/script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

// The parser gives either an error or a list of commands, and each outcome has its own check that
// traps on failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tv::ParsedScript parsed = tv::parseScript(text);
  // The cast below keeps UTF-8 bytes, negative in a signed char, from counting as control
  // characters.
  if (const auto* error = std::get_if<tv::ScriptError>(&parsed)) {
    // One printable line.
    for (const char c : error->describe())
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) __builtin_trap();
    return 0;
  }
  // Infinity and NaN both fail isfinite, so an overflowing number must not come out of the parser.
  for (const tv::ScriptCommand& c : std::get<std::vector<tv::ScriptCommand>>(parsed))
    if (!std::isfinite(c.point.x) || !std::isfinite(c.point.y) || !std::isfinite(c.seconds))
      __builtin_trap();
  return 0;
}
