#include "platform/io/png_codec.h"

#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <new>
#include <string>

#include "platform/core/log.h"

namespace tv {

namespace {

// Level 3 with the Sub filter is about four times faster than libpng's defaults on photos
// and costs a few percent of size.
constexpr int kCompressionLevel = 3;

static_assert(sizeof(Color32) == 4, "rows are handed to libpng as packed RGBA");

struct WriteState {
  std::vector<uint8_t>* out;
  std::string error;
};

void onWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  bool full = false;
  try {
    state->out->insert(state->out->end(), data, data + length);
  } catch (const std::bad_alloc&) {
    full = true;
  }
  // Raised outside the catch block: png_error leaves this frame by longjmp.
  if (full) png_error(png, "out of memory");
}

void onFlush(png_structp) {}

void onError(png_structp png, png_const_charp msg) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  state->error = msg;
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Runs libpng between setjmp and its error jumps; only trivially destructible locals live
// here so that a jump skips no destructor.
bool writePng(png_structp png, png_infop info, const Texture2D& texture, png_bytep* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  const bool rgb = texture.format() == TextureFormat::RGB24;
  png_set_IHDR(png, info, static_cast<png_uint_32>(texture.width()),
               static_cast<png_uint_32>(texture.height()), 8,
               rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, kCompressionLevel);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_write_info(png, info);
  // Memory holds 4 bytes a pixel; for RGB the fourth is dropped while writing.
  if (rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> encodePng(const Texture2D& texture) {
  const int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) {
    logError("encodePng: cannot encode an empty texture '" + texture.name() + "'");
    return std::nullopt;
  }
  std::vector<uint8_t> out;
  WriteState state{&out, {}};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    logError("encodePng: libpng could not start");
    return std::nullopt;
  }
  png_set_write_fn(png, &state, onWrite, onFlush);

  // Texture rows run bottom to top; the file starts at the top.
  std::vector<png_bytep> rows(static_cast<size_t>(h));
  // libpng takes non-const rows but only reads them while writing.
  auto* base = reinterpret_cast<png_bytep>(const_cast<Color32*>(texture.data()));
  const size_t stride = static_cast<size_t>(w) * sizeof(Color32);
  for (int i = 0; i < h; ++i)
    rows[static_cast<size_t>(i)] = base + static_cast<size_t>(h - 1 - i) * stride;
  out.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));

  const bool ok = writePng(png, info, texture, rows.data());
  png_destroy_write_struct(&png, &info);
  if (!ok) {
    logError("encodePng: '" + texture.name() + "' " + std::to_string(w) + "x" + std::to_string(h) +
             " failed: " + state.error);
    return std::nullopt;
  }
  return out;
}

}  // namespace tv
