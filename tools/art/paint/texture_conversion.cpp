/*
 * Copies pictures pixel by pixel between premultiplied floats and 8-bit straight alpha. Both
 * directions address rows through topDownRow, so row y is the same line of the picture on either
 * side.
 */
#include "tools/art/paint/texture_conversion.h"

namespace tarvik::art {

tv::Texture2D toTexture(const Image& img) {
  tv::Texture2D tex(img.width(), img.height(), tv::TextureFormat::RGBA32);
  // A texture that did not take the asked size goes back before the loops could write outside its
  // rows.
  if (tex.width() != img.width() || tex.height() != img.height()) return tex;
  for (int y = 0; y < img.height(); ++y) {
    tv::Color32* row = tex.topDownRow(y);
    for (int x = 0; x < img.width(); ++x) {
      const tv::Color32 c = tv::toColor32(img.straight(x, y));
      // Fully transparent pixels carry no colour, which keeps the files small.
      row[x] = c.a == 0 ? tv::Color32{0, 0, 0, 0} : c;
    }
  }
  tex.apply();
  return tex;
}

Image fromTexture(const tv::Texture2D& tex) {
  Image img(tex.width(), tex.height());
  for (int y = 0; y < img.height(); ++y) {
    const tv::Color32* row = tex.topDownRow(y);
    for (int x = 0; x < img.width(); ++x) {
      const tv::Color c = tv::toColor(row[x]);
      // Multiplying by alpha restores the premultiplied form: red 1 at alpha 0.5 becomes 0.5.
      img.at(x, y) = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
    }
  }
  return img;
}

}  // namespace tarvik::art
