// Picture files handed to the app from outside while it runs: the file named on the command
// line and the files dropped onto the window. The host puts them here; the app takes them on
// its own frame.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tv {

class FileDrops {
 public:
  void push(std::string path) { paths_.push_back(std::move(path)); }
  // Every path handed in since the last call, oldest first.
  std::vector<std::string> take() { return std::exchange(paths_, {}); }
  bool empty() const { return paths_.empty(); }

 private:
  std::vector<std::string> paths_;
};

}  // namespace tv
