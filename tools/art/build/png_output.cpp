/*
 * Converts a painted picture to a texture, encodes it as PNG in memory and hands the bytes to an
 * atomic file write, stopping at the first step that fails.
 */
#include "tools/art/build/png_output.h"

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"
#include "tools/art/paint/texture_conversion.h"

namespace tarvik::art {

bool writePng(const Image& img, const std::filesystem::path& file) {
  if (img.empty()) {
    tv::logError("art: nothing to write to '" + file.string() + "'");
    return false;
  }
  const auto bytes = tv::encodePng(toTexture(img));
  if (!bytes) {
    tv::logError("art: could not encode '" + file.string() + "'");
    return false;
  }
  return tv::writeFileAtomic(file, *bytes);
}

}  // namespace tarvik::art
