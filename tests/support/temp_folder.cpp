/*
 * Creates a uniquely named folder and removes it on destruction. After a failure path_ stays
 * empty, which tells the destructor that there is nothing to remove.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tv::testing_support {

TempFolder::TempFolder(const std::string& tag) {
  std::string name = "tarvik-" + tag + "-XXXXXX";
  for (char& c : name)
    if (c == '/') c = '_';
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / name).string();
  // mkdtemp replaces the X's inside pattern itself, so pattern then holds the real name.
  if (ec || !::mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot make a temporary folder " << pattern << ": "
                  << (ec ? ec.message() : std::strerror(errno));
    return;
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace tv::testing_support
