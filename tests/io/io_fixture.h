// A fresh temporary folder per test, with the log cleared and kept quiet.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "support/temp_folder.h"

namespace tv {

class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::make_unique<testing_support::TempFolder>("io");
    ASSERT_FALSE(folder_->path().empty());
    setLogQuiet(true);
    clearLoggedLines();
  }
  void TearDown() override {
    setLogQuiet(false);
    folder_.reset();
  }
  const std::filesystem::path& dir() const { return folder_->path(); }
  // Names in the folder, sorted (temp files would show up here).
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir()))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::unique_ptr<testing_support::TempFolder> folder_;
};

}  // namespace tv
