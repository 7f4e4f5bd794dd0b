/*
 * Holds a picture's pixels and guards the ways in and out of them. Setters bring each colour to
 * the texture's format before storing it, and advance the write stamp; the version that drawers
 * watch moves only at apply(), so a run of writes needs one apply() at its end. Float colours pass
 * through the byte versions, so both follow the same edge rules.
 */
#include "platform/image/texture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace tv {

namespace {

// Larger textures than this are refused: they would only come from corrupt sizes.
constexpr int kMaxTextureSide = 16384;

int checkedSide(int v, const char* what) {
  if (v < 0 || v > kMaxTextureSide) {
    logError(std::string("Texture2D: ") + what + " " + std::to_string(v) + " is out of range 0.." +
             std::to_string(kMaxTextureSide) + "; using 0");
    return 0;
  }
  return v;
}

}  // namespace

// The sides are checked before pixels_ is sized from them, which relies on width_ and height_
// being declared ahead of pixels_.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : width_(checkedSide(width, "width")),
      height_(checkedSide(height, "height")),
      format_(format),
      mipmaps_(mipmaps),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_),
              format == TextureFormat::RGB24 ? Color32{0, 0, 0, 255} : Color32{0, 0, 0, 0}) {}

Color32 Texture2D::normalised(Color32 c) const {
  if (format_ == TextureFormat::RGB24) c.a = 255;
  return c;
}

Color32 Texture2D::getPixel32(int x, int y) const {
  // With no pixels the upper clamp limit could be -1, below the lower one, and there would be
  // nothing to index.
  if (pixels_.empty()) return normalised(Color32{});
  return pixels_[index(std::clamp(x, 0, width_ - 1), std::clamp(y, 0, height_ - 1))];
}

Color Texture2D::getPixel(int x, int y) const {
  return toColor(getPixel32(x, y));
}

void Texture2D::setPixel(int x, int y, Color c) {
  setPixel32(x, y, toColor32(c));
}

void Texture2D::setPixel32(int x, int y, Color32 c) {
  // A write that misses leaves the stamp alone, since no pixel changed.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ++writes_;
  pixels_[index(x, y)] = normalised(c);
}

Color Texture2D::sampleBilinear(float u, float v) const {
  if (pixels_.empty()) return toColor(normalised(Color32{}));
  // Texel centres sit at (i + 0.5) / size; outside the outer centres the edge texel holds.
  const float fx = u * static_cast<float>(width_) - 0.5f;
  const float fy = v * static_cast<float>(height_) - 0.5f;
  const float x0f = std::floor(fx), y0f = std::floor(fy);
  // An infinite coordinate minus its floor is not a number, so the blend weight becomes 0 instead.
  const float tx = std::isfinite(fx) ? fx - x0f : 0.0f;
  const float ty = std::isfinite(fy) ? fy - y0f : 0.0f;
  auto clampIndex = [](float f, int size) {
    // Written as a negated test so that NaN also lands on 0. Both limits are tested before the
    // cast, because converting a float outside int's range is undefined.
    if (!(f > 0.0f)) return 0;
    if (f >= static_cast<float>(size - 1)) return size - 1;
    return static_cast<int>(f);
  };
  // In a texture 4 wide, u = 0.5 gives fx = 1.5: texels 1 and 2, blended equally. At u = 0 both
  // indices clamp to 0.
  const int x0 = clampIndex(x0f, width_), x1 = clampIndex(x0f + 1.0f, width_);
  const int y0 = clampIndex(y0f, height_), y1 = clampIndex(y0f + 1.0f, height_);
  const Color c00 = toColor(pixels_[index(x0, y0)]), c10 = toColor(pixels_[index(x1, y0)]);
  const Color c01 = toColor(pixels_[index(x0, y1)]), c11 = toColor(pixels_[index(x1, y1)]);
  auto mix = [](Color a, Color b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                 a.a + (b.a - a.a) * t};
  };
  return mix(mix(c00, c10, tx), mix(c01, c11, tx), ty);
}

void Texture2D::setPixels32(const std::vector<Color32>& px) {
  if (px.size() != pixels_.size()) {
    logError("Texture2D::setPixels32: " + std::to_string(px.size()) + " pixels given for a " +
             std::to_string(width_) + "x" + std::to_string(height_) + " texture; left unchanged");
    return;
  }
  ++writes_;
  if (format_ == TextureFormat::RGB24) {
    std::transform(px.begin(), px.end(), pixels_.begin(),
                   [this](Color32 c) { return normalised(c); });
  } else {
    pixels_ = px;
  }
}

void Texture2D::copyFrom(const Texture2D& src) {
  if (src.width_ != width_ || src.height_ != height_) {
    logError("Texture2D::copyFrom: source is " + std::to_string(src.width_) + "x" +
             std::to_string(src.height_) + ", this is " + std::to_string(width_) + "x" +
             std::to_string(height_) + "; left unchanged");
    return;
  }
  // Going through the setter makes alpha 255 when an RGB24 texture copies from one with
  // transparency.
  setPixels32(src.pixels_);
}

std::shared_ptr<Texture2D> Texture2D::clone() const {
  auto t = std::make_shared<Texture2D>(*this);
  // The copy brings the name and write stamp along; only the version starts afresh.
  t->version_ = 1;
  return t;
}

}  // namespace tv
