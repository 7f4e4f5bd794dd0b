// A small persistent store of integers by key, kept in one text file ("key=value" a line).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/latest_job_thread.h"

namespace tv {

class KeyValueStore {
 public:
  // Reads the file now. A missing file is an empty store; an unreadable or corrupt one
  // gives an empty store too, with one log line, and is replaced at the next set.
  explicit KeyValueStore(std::filesystem::path file);

  bool hasKey(const std::string& key) const;
  int getInt(const std::string& key, int fallback = 0) const;
  // Stores the value and writes the whole file atomically on a thread of the store's own
  // (flushing a file to disk takes longer than a frame); a newer value replaces a write not
  // yet begun. A key that the file format cannot hold (empty, or with '=' or a control
  // character) is refused with a log line. When the write fails the value still holds for
  // this run.
  void setInt(const std::string& key, int value);
  // Returns once every value set so far is on disk (or its write has failed). The store
  // does this when it goes.
  void flush() { writer_.flush(); }

 private:
  void load();
  void save();

  std::filesystem::path file_;
  std::map<std::string, int> values_;
  LatestJobThread writer_;  // last: it finishes its writes before the rest goes
};

}  // namespace tv
