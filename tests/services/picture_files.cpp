/*
 * Makes temporary folders and one-colour PNG files for the service tests.
 */
#include "picture_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace tv::testing_support {

TempFolder::TempFolder(const std::string& tag) {
  // Needs a running test, whose name goes into the path; the process id keeps parallel runs apart.
  path_ = std::filesystem::temp_directory_path() /
          ("tarvik_" + tag + "_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

Texture2D plainTexture(int w, int h, Color32 c) {
  Texture2D t(w, h);
  t.setPixels32(std::vector<Color32>(static_cast<size_t>(w) * static_cast<size_t>(h), c));
  return t;
}

std::filesystem::path writePng(const std::filesystem::path& file, int w, int h, Color32 c) {
  const auto png = encodePng(plainTexture(w, h, c));
  // A failure is reported to the running test, but the path is returned all the same.
  EXPECT_TRUE(png);
  if (png) {
    EXPECT_TRUE(writeFileAtomic(file, *png));
  }
  return file;
}

}  // namespace tv::testing_support
