// Language files through the table parser and the line breaks of every text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "i18n/language_table.h"
#include "platform/core/log.h"

// Each input becomes one language table, and a broken promise about a key or a text's length
// traps, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tv::setLogQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tarvik::LanguageTable table = tarvik::parseLanguageTable(text, "fuzz");
  for (const auto& [key, value] : table) {
    if (key.empty() || key.find('@') != std::string::npos) __builtin_trap();
    // A line break has to take up exactly the bytes it replaces.
    if (tarvik::withLineBreaks(value).size() != value.size()) __builtin_trap();
  }
  tv::clearLoggedLines();
  return 0;
}
