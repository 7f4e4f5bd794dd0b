/*
 * Makes one-colour textures and PNG files from them. writePng encodes a plainTexture and writes
 * the bytes; a failure of either step fails the running test, but the path is returned all the
 * same.
 */
#include "support/picture_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace tv::testing_support {

Texture2D plainTexture(int w, int h, Color32 c) {
  Texture2D t(w, h);
  t.setPixels32(std::vector<Color32>(static_cast<size_t>(w) * static_cast<size_t>(h), c));
  return t;
}

std::filesystem::path writePng(const std::filesystem::path& file, int w, int h, Color32 c) {
  const auto png = encodePng(plainTexture(w, h, c));
  EXPECT_TRUE(png);
  if (png) {
    EXPECT_TRUE(writeFileAtomic(file, *png));
  }
  return file;
}

}  // namespace tv::testing_support
