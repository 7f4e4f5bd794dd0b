/*
 * Holds integer settings in a map that is filled from the file once, at construction, and answers
 * lookups from that map alone. Each accepted set changes the map first, then hands the writer
 * thread a complete text copy of it. The writer thread works on its own copies of path and text
 * and never touches the map. What save writes must stay readable by parseLine, since one bad line
 * makes load drop the whole file.
 */
#include "platform/io/key_value_store.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/log.h"
#include "platform/io/file_io.h"

namespace tv {

namespace {

// Keys are printable text without '='; anything else cannot come from this store.
bool validKey(std::string_view key) {
  if (key.empty()) return false;
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and so as
  // control characters where char is signed.
  for (const char c : key)
    if (c == '=' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// One "key=value" line; nullopt when it is not one.
std::optional<std::pair<std::string, int>> parseLine(std::string_view line) {
  // The first '=' splits the line, as a key cannot contain one.
  const size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view key = line.substr(0, eq), text = line.substr(eq + 1);
  if (!validKey(key) || text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12" passes, while "12x" stops early and is refused, as is
  // a value too large for int.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return std::make_pair(std::string(key), value);
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
  load();
}

void KeyValueStore::load() {
  std::error_code ec;
  // Only a definite "not there" returns silently; if the check itself fails, readFile gets to try.
  if (!std::filesystem::exists(file_, ec) && !ec) return;  // first run
  const auto bytes = readFile(file_);
  if (!bytes) return;  // readFile has logged the cause
  // Filled apart from values_, so that a bad line further down leaves the store empty and not half
  // loaded.
  std::map<std::string, int> parsed;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  size_t lineNo = 0, pos = 0;
  while (pos < text.size()) {
    ++lineNo;
    size_t end = text.find('\n', pos);
    // A last line without a newline still counts; pos then passes the end and stops the loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    auto entry = parseLine(line);
    if (!entry) {
      // Half a store would mix old and new settings; start clean instead.
      logError("KeyValueStore: '" + file_.string() + "' is corrupt at line " +
               std::to_string(lineNo) + "; using defaults");
      return;
    }
    // When a key occurs twice, the later line wins.
    parsed[entry->first] = entry->second;
  }
  values_ = std::move(parsed);
}

bool KeyValueStore::hasKey(const std::string& key) const {
  return values_.count(key) != 0;
}

int KeyValueStore::getInt(const std::string& key, int fallback) const {
  const auto it = values_.find(key);
  return it == values_.end() ? fallback : it->second;
}

void KeyValueStore::setInt(const std::string& key, int value) {
  // Such a key would be written as a line that load rejects, losing every other setting at the
  // next start.
  if (!validKey(key)) {
    logError("KeyValueStore: key '" + key + "' cannot be stored");
    return;
  }
  values_[key] = value;
  save();
}

void KeyValueStore::save() {
  std::string text;
  for (const auto& [key, value] : values_) text += key + "=" + std::to_string(value) + "\n";
  // Each job carries the full store, so dropping an older job that has not begun loses nothing.
  writer_.submit([file = file_, text = std::move(text)] {
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    // A bare file name has an empty parent path, and then there is no folder to create.
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
      std::filesystem::create_directories(folder, ec);
      if (ec) {
        logError("KeyValueStore: cannot create '" + folder.string() + "': " + ec.message());
        return;
      }
    }
    writeFileAtomic(file, std::vector<uint8_t>(text.begin(), text.end()));
  });
}

}  // namespace tv
