// A small persistent store of integers by key, kept in one text file ("key=value" a line).
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tv {

class KeyValueStore {
 public:
  // Reads the file now. A missing file is an empty store; an unreadable or corrupt one
  // gives an empty store too, with one log line, and is replaced at the next set.
  explicit KeyValueStore(std::filesystem::path file);

  bool hasKey(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  // Stores the value and writes the whole file atomically. A key that the file format
  // cannot hold (empty, or with '=' or a control character) is refused with a log line. When the
  // write fails the value still holds for this run.
  void setInt(const std::string& key, int value);

 private:
  void load();
  void save() const;

  std::filesystem::path file_;
  std::map<std::string, int> values_;
};

}  // namespace tv
