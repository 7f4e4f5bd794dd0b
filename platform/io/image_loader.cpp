#include "platform/io/image_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <new>
#include <span>
#include <system_error>

#include "platform/core/log.h"
#include "platform/io/area_resize.h"
#include "platform/io/file_io.h"
#include "platform/io/image_sniff.h"

namespace tv {

namespace {

// Textures refuse longer sides; larger images are scaled down to it.
constexpr int kMaxTextureSide = 16384;
// No supported file of an image within kMaxImagePixels comes near this.
constexpr uintmax_t kMaxFileBytes = 1ull << 30;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// SDL_image sets its codecs up on first use without a lock; do it once before threads
// decode side by side.
void prepareCodecs() {
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP); });
}

void refuse(const std::string& label, const std::string& why) {
  logError("loadImage: '" + label + "': " + why);
}

// Output size with the longest side at most bound, aspect kept, never larger.
std::pair<int, int> boundedSize(int w, int h, int bound) {
  const int longest = std::max(w, h);
  if (bound <= 0 || longest <= bound) return {w, h};
  const double s = static_cast<double>(bound) / longest;
  return {std::max(1, static_cast<int>(std::lround(w * s))),
          std::max(1, static_cast<int>(std::lround(h * s)))};
}

// Source pixel (top-down, stored size w x h) shown at display pixel (dx, dy) for an EXIF
// orientation.
std::pair<int, int> storedPixel(int orientation, int dx, int dy, int w, int h) {
  switch (orientation) {
    case 2:
      return {w - 1 - dx, dy};
    case 3:
      return {w - 1 - dx, h - 1 - dy};
    case 4:
      return {dx, h - 1 - dy};
    case 5:
      return {dy, dx};
    case 6:
      return {dy, h - 1 - dx};
    case 7:
      return {w - 1 - dy, h - 1 - dx};
    case 8:
      return {w - 1 - dy, dx};
    default:
      return {dx, dy};
  }
}

TexturePtr decodeChecked(std::span<const uint8_t> bytes, int maxSize, const std::string& label,
                         const std::string& textureName) {
  const SniffResult sniff = sniffImage(bytes);
  if (!sniff.header) {
    refuse(label, sniff.error);
    return nullptr;
  }
  const ImageHeader& header = *sniff.header;
  const int64_t pixels = static_cast<int64_t>(header.width) * header.height;
  if (pixels > kMaxImagePixels) {
    refuse(label, std::to_string(header.width) + "x" + std::to_string(header.height) +
                      " is larger than " + std::to_string(kMaxImagePixels / 1'000'000) +
                      " megapixels");
    return nullptr;
  }

  prepareCodecs();
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    refuse(label, SDL_GetError());
    return nullptr;
  }
  SurfacePtr decoded(IMG_LoadTyped_RW(rw, 1, imageKindName(header.kind)));
  if (!decoded) {
    refuse(label, std::string("cannot decode: ") + IMG_GetError());
    return nullptr;
  }
  // PNGs with alpha usually arrive as RGBA already; everything else is converted.
  SurfacePtr rgba =
      decoded->format->format == SDL_PIXELFORMAT_RGBA32
          ? std::move(decoded)
          : SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  decoded.reset();
  if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
    refuse(label, std::string("cannot convert to RGBA: ") + SDL_GetError());
    return nullptr;
  }
  if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) {
    refuse(label, SDL_GetError());
    return nullptr;
  }

  const int w = rgba->w, h = rgba->h;
  const int bound = maxSize > 0 ? std::min(maxSize, kMaxTextureSide) : kMaxTextureSide;
  const auto [sw, sh] = boundedSize(w, h, bound);
  std::vector<Color32> scaled;
  const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels);
  int pitch = rgba->pitch;
  if (sw != w || sh != h) {
    scaled = resizeArea(src, w, h, pitch, sw, sh);
    rgba.reset();  // the full-size pixels are no longer needed
    src = reinterpret_cast<const uint8_t*>(scaled.data());
    pitch = sw * 4;
  }

  const bool turned = header.orientation >= 5;
  const int tw = turned ? sh : sw, th = turned ? sw : sh;
  auto texture = std::make_shared<Texture2D>(tw, th, TextureFormat::RGBA32);
  texture->setName(textureName);
  Color32* out = texture->data();
  for (int y = 0; y < th; ++y) {
    const int dy = th - 1 - y;  // texture rows run bottom to top
    Color32* line = out + static_cast<size_t>(y) * static_cast<size_t>(tw);
    if (header.orientation == 1) {
      std::memcpy(line, src + static_cast<std::ptrdiff_t>(dy) * pitch, static_cast<size_t>(tw) * 4);
      continue;
    }
    for (int x = 0; x < tw; ++x) {
      const auto [sx, sy] = storedPixel(header.orientation, x, dy, sw, sh);
      std::memcpy(&line[x], src + static_cast<std::ptrdiff_t>(sy) * pitch + sx * 4, 4);
    }
  }
  return texture;
}

TexturePtr decode(std::span<const uint8_t> bytes, int maxSize, const std::string& label,
                  const std::string& textureName) {
  try {
    return decodeChecked(bytes, maxSize, label, textureName);
  } catch (const std::bad_alloc&) {
    refuse(label, "out of memory");
    return nullptr;
  }
}

}  // namespace

TexturePtr loadImageFile(const std::filesystem::path& path, int maxSize) {
  const std::string label = path.string();
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    refuse(label, ec.message());
    return nullptr;
  }
  // Look at the kind before reading a possibly huge foreign file whole.
  uint8_t head[16] = {};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(head), sizeof head);
  if (!in && !in.eof()) {
    refuse(label, "cannot read the file");
    return nullptr;
  }
  if (!imageKindOf(std::span<const uint8_t>(head, static_cast<size_t>(in.gcount())))) {
    refuse(label, "not an image file (PNG, JPEG, GIF, BMP or WebP)");
    return nullptr;
  }
  if (size > kMaxFileBytes) {
    refuse(label, "the file is too large (" + std::to_string(size) + " bytes)");
    return nullptr;
  }
  in.close();
  const auto bytes = readFile(path);
  if (!bytes) return nullptr;  // readFile has logged the cause
  return decode(*bytes, maxSize, label, path.stem().string());
}

TexturePtr loadImageBytes(const std::vector<uint8_t>& bytes, int maxSize, const std::string& name) {
  if (bytes.size() > kMaxFileBytes) {
    refuse(name.empty() ? "image data" : name,
           "the data is too large (" + std::to_string(bytes.size()) + " bytes)");
    return nullptr;
  }
  return decode(bytes, maxSize, name.empty() ? "image data" : name, name);
}

}  // namespace tv
