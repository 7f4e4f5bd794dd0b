// Textures in memory: the one CPU pixel buffer of the platform. Decoders fill it, the
// encoder and the renderers read it, physics traces its alpha. Pixels are kept as 8-bit
// straight-alpha RGBA whatever the format tag; rows run bottom to top, so pixel (0, 0) is
// the lower left. apply() marks the pixels changed so that drawers upload them again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace tv {

enum class TextureFormat { RGBA32, ARGB32, RGB24 };

class Texture2D {
 public:
  // Starts transparent black (opaque black for RGB24). A side outside 0..16384 is logged
  // and taken as 0.
  Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32,
            bool mipmaps = false);

  int width() const { return width_; }
  int height() const { return height_; }
  TextureFormat format() const { return format_; }
  bool mipmaps() const { return mipmaps_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  // Reads clamp the coordinates to the edges; writes outside the texture are ignored. An
  // RGB24 texture keeps every alpha at 255.
  Color getPixel(int x, int y) const;
  void setPixel(int x, int y, Color c);
  Color32 getPixel32(int x, int y) const;
  void setPixel32(int x, int y, Color32 c);
  // Bilinear sample at texture coordinates (u, v) in [0, 1], clamped at the edges.
  Color sampleBilinear(float u, float v) const;
  std::vector<Color32> getPixels32() const { return pixels_; }
  // A vector of another size is refused (logged, pixels unchanged).
  void setPixels32(const std::vector<Color32>& px);
  // Direct access, width x height, bottom row first. Whoever writes through it calls apply().
  Color32* data() { return pixels_.data(); }
  const Color32* data() const { return pixels_.data(); }
  // The width pixels of row y in the stored order: y = 0 is the bottom row.
  Color32* row(int y) { return pixels_.data() + index(0, y); }
  const Color32* row(int y) const { return pixels_.data() + index(0, y); }
  // Row y counted from the top, the order of image files, surfaces and renderers' targets.
  Color32* topDownRow(int y) { return row(height_ - 1 - y); }
  const Color32* topDownRow(int y) const { return row(height_ - 1 - y); }
  // Copies every pixel of src (same size; another size is refused) into this texture.
  void copyFrom(const Texture2D& src);
  // Marks the pixels changed; drawers upload them again before the next use.
  void apply() {
    ++version_;
    ++writes_;
  }
  uint64_t version() const { return version_; }
  // Changes whenever the pixels may have changed: at every write through the setters and
  // copyFrom, and at apply(). Whoever keeps a copy can tell from it that the copy still holds
  // the same pixels.
  uint64_t writeStamp() const { return writes_; }
  // A new texture with the same size, format and pixels.
  std::shared_ptr<Texture2D> clone() const;

 private:
  Color32 normalised(Color32 c) const;
  size_t index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int width_, height_;
  TextureFormat format_;
  bool mipmaps_;
  std::string name_;
  std::vector<Color32> pixels_;
  uint64_t version_ = 1;
  uint64_t writes_ = 0;
};

using TexturePtr = std::shared_ptr<Texture2D>;
// A picture shared with work that only reads it.
using ConstTexturePtr = std::shared_ptr<const Texture2D>;

}  // namespace tv
