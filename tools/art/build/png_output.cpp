#include "tools/art/build/png_output.h"

#include "platform/core/log.h"
#include "platform/io/file_io.h"
#include "platform/io/png_codec.h"

namespace tarvik::art {

tv::Texture2D toTexture(const Image& img) {
  tv::Texture2D tex(img.width(), img.height(), tv::TextureFormat::RGBA32);
  for (int y = 0; y < img.height(); ++y) {
    const int row = img.height() - 1 - y;
    for (int x = 0; x < img.width(); ++x) {
      const tv::Color32 c = tv::toColor32(img.straight(x, y));
      // Fully transparent pixels carry no colour, which keeps the files small.
      tex.setPixel32(x, row, c.a == 0 ? tv::Color32{0, 0, 0, 0} : c);
    }
  }
  return tex;
}

Image fromTexture(const tv::Texture2D& tex) {
  Image img(tex.width(), tex.height());
  for (int y = 0; y < img.height(); ++y) {
    const int row = img.height() - 1 - y;
    for (int x = 0; x < img.width(); ++x) {
      const tv::Color c = tv::toColor(tex.getPixel32(x, row));
      img.at(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
  }
  return img;
}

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
