// Small picture files for the service tests.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace tv::testing_support {

// A folder of its own under the system's temporary folder, removed with the object.
class TempFolder {
 public:
  explicit TempFolder(const std::string& tag);
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A w x h texture of one colour.
Texture2D plainTexture(int w, int h, Color32 c);
// Writes a w x h PNG of one colour; returns its path.
std::filesystem::path writePng(const std::filesystem::path& file, int w, int h, Color32 c);

}  // namespace tv::testing_support
