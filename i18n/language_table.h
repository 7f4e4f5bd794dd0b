// One language's key-to-text table, read from a localisation file: lines of key "@" text,
// separated by line feeds only.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvik {

using LanguageTable = std::unordered_map<std::string, std::string>;

// Splits text at every line feed and each line at "@": the key is everything before the first
// "@", the text everything up to the second "@" or the end of the line (a carriage return
// stays part of it). Lines without "@" or with an empty key, and repeats of a key, are
// skipped; sourceName names the file in the one warning that reports them.
LanguageTable parseLanguageTable(std::string_view content, std::string_view sourceName);

// The text as a label shows it: every "*" becomes a line feed.
std::string withLineBreaks(std::string_view text);

}  // namespace tarvik
