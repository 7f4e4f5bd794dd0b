/*
 * Turns the bytes of a localisation file into a lookup table in one pass, and prepares a stored
 * text for display. Parsing has no failure result: a bad line costs only its own entry, and the
 * count goes into a single warning at the end. The pieces cut out on the way are views into
 * content; the table holds copies, so it may outlive the buffer.
 */
#include "i18n/language_table.h"

#include "platform/core/log.h"

namespace tarvik {

LanguageTable parseLanguageTable(std::string_view content, std::string_view sourceName) {
  // An editor's byte-order mark is not part of the first key.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (content.substr(0, kBom.size()) == kBom) content.remove_prefix(kBom.size());

  LanguageTable table;
  int skipped = 0;
  int firstSkippedLine = 0;
  int lineNumber = 0;
  size_t begin = 0;
  // The bound includes size(), so what follows a final line feed is a line too: "a@b\n" yields one
  // entry and an empty second line, which counts as skipped.
  while (begin <= content.size()) {
    size_t end = content.find('\n', begin);
    if (end == std::string_view::npos) end = content.size();
    const std::string_view line = content.substr(begin, end - begin);
    ++lineNumber;
    begin = end + 1;

    const size_t at = line.find('@');
    bool added = false;
    if (at != std::string_view::npos && at > 0) {
      const std::string_view rest = line.substr(at + 1);
      const std::string_view text = rest.substr(0, rest.find('@'));
      // emplace keeps an existing entry, so the first line with a key wins. "a@b@c" stores "b"
      // under "a".
      added = table.emplace(std::string(line.substr(0, at)), std::string(text)).second;
    }
    if (!added) {
      if (skipped == 0) firstSkippedLine = lineNumber;
      ++skipped;
    }
  }
  if (skipped > 0) {
    tv::logWarning("language file '" + std::string(sourceName) + "': skipped " +
                   std::to_string(skipped) + " malformed line(s), the first at line " +
                   std::to_string(firstSkippedLine) +
                   " (a line is key@text; keys are unique and not empty)");
  }
  return table;
}

std::string withLineBreaks(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '*') c = '\n';
  return out;
}

}  // namespace tarvik
