// A fresh folder for a test's files, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace tv::testing_support {

class TempFolder {
 public:
  // Made under the system's temporary folder ($TMPDIR, else /tmp) as tarvik-TAG-XXXXXX, a
  // name no other test or process running at the same time gets. A '/' in the tag (a
  // parameterised test's name, say) is taken as '_'. A folder that cannot be made fails the
  // test that asked for it.
  explicit TempFolder(const std::string& tag = "test");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace tv::testing_support
