// BMP through SDL, which decodes the whole picture: its size must fit the memory bound.
#include <SDL.h>

#include <memory>

#include "platform/io/image_decoders.h"

namespace tv {

namespace {

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, FreeSurface>;

}  // namespace

DecodeStatus decodeBmp(PictureBytes& bytes, const ImageHeader& header, DecodedRows& rows) {
  // SDL's pixels of up to four bytes each, then their RGBA copy.
  if (static_cast<size_t>(header.width) * static_cast<size_t>(header.height) * 8 >
          kDecodeMemoryBytes ||
      bytes.size() > kDecodeMemoryBytes)
    return tooLargeToDecode("the BMP is too large to decode");
  // SDL reads straight from this memory without copying it, so the bytes must stay in place until
  // the load is done.
  const auto whole = bytes.whole();
  if (!whole) return "the BMP file cannot be read";
  const std::span<const uint8_t> file = *whole;
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (!rw) return std::string("cannot read the BMP: ") + SDL_GetError();
  // The 1 makes SDL close rw, on failure too, so it needs no cleanup here.
  SurfacePtr decoded(SDL_LoadBMP_RW(rw, 1));
  if (!decoded) return std::string("cannot decode the BMP: ") + SDL_GetError();
  SurfacePtr rgba =
      decoded->format->format == SDL_PIXELFORMAT_RGBA32
          ? std::move(decoded)
          : SurfacePtr(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  // Frees the unconverted pixels before the rows are copied; after the move above there is nothing
  // left to free.
  decoded.reset();
  if (!rgba) return std::string("cannot convert the BMP: ") + SDL_GetError();
  if (SDL_MUSTLOCK(rgba.get()) && SDL_LockSurface(rgba.get()) != 0) return SDL_GetError();
  // Refused when the decoded picture is smaller than the wanted output on either side.
  if (!rows.begin(rgba->w, rgba->h)) return "the BMP decodes to an unexpected size";
  const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
  // Rows are pitch bytes apart, which may be more than four times the width because SDL can pad
  // them.
  for (int y = 0; y < rgba->h; ++y) rows.row(pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch);
  return {};
}

}  // namespace tv
