// PNG through libpng, a row at a time. Interlaced files arrive in seven passes over the whole
// picture, so they are decoded whole, which their size must allow. libpng reports errors by
// long jump: the functions that hold the jump target keep only trivially destructible
// locals.
#include <png.h>

#include <csetjmp>
#include <memory>

#include "platform/io/image_decoders.h"

namespace tv {

namespace {

// Text and other side chunks a photo never needs this much of.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct PngState {
  PngState() = default;
  PngState(const PngState&) = delete;
  PngState& operator=(const PngState&) = delete;
  ~PngState() { png_destroy_read_struct(&png, &info, nullptr); }

  png_structp png = nullptr;
  png_infop info = nullptr;
  PictureBytes* file = nullptr;
  char message[200] = {};
  png_uint_32 width = 0, height = 0;
  bool interlaced = false;
};

[[noreturn]] void onReadError(png_structp png, png_const_charp msg) {
  auto* s = static_cast<PngState*>(png_get_error_ptr(png));
  std::snprintf(s->message, sizeof s->message, "%s", msg);
  png_longjmp(png, 1);
}

void onReadWarning(png_structp, png_const_charp) {}

void onRead(png_structp png, png_bytep out, size_t length) {
  auto* s = static_cast<PngState*>(png_get_io_ptr(png));
  if (s->file->read(out, length) != length)
    png_error(png, s->file->failed() ? "the file cannot be read" : "the file ends early");
}

// Reads the header and sets every kind of pixel to come out as 8-bit RGBA.
bool start(PngState& s) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  png_set_read_fn(s.png, &s, onRead);
  png_set_chunk_malloc_max(s.png, kMaxChunkBytes);
  // A damaged side chunk or a little too much data loses nothing of the picture.
  png_set_benign_errors(s.png, 1);
  png_read_info(s.png, s.info);
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(s.png, s.info, &s.width, &s.height, &depth, &colour, &interlace, nullptr, nullptr);
  png_set_expand(s.png);
  png_set_scale_16(s.png);
  if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
    png_set_gray_to_rgb(s.png);
  png_set_add_alpha(s.png, 0xff, PNG_FILLER_AFTER);
  s.interlaced = interlace != PNG_INTERLACE_NONE;
  if (s.interlaced) png_set_interlace_handling(s.png);
  png_read_update_info(s.png, s.info);
  if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(s.width) * 4)
    png_error(s.png, "unexpected row layout");
  return true;
}

bool readRows(PngState& s, uint8_t* line, DecodedRows& rows) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  for (png_uint_32 y = 0; y < s.height; ++y) {
    png_read_row(s.png, line, nullptr);
    rows.row(line);
  }
  png_read_end(s.png, nullptr);
  return true;
}

bool readWhole(PngState& s, png_bytepp lines) {
  if (setjmp(png_jmpbuf(s.png))) return false;
  png_read_image(s.png, lines);
  png_read_end(s.png, nullptr);
  return true;
}

}  // namespace

DecodeStatus decodePng(PictureBytes& file, DecodedRows& rows) {
  const auto s = std::make_unique<PngState>();
  file.seek(0);
  s->file = &file;
  s->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, s.get(), onReadError, onReadWarning);
  if (s->png) s->info = png_create_info_struct(s->png);
  if (!s->info) return "libpng could not start";
  if (!start(*s)) return std::string("cannot decode the PNG: ") + s->message;

  const int w = static_cast<int>(s->width), h = static_cast<int>(s->height);
  const size_t rowBytes = static_cast<size_t>(w) * 4;
  // libpng keeps two raw rows of up to 8 bytes a pixel besides ours.
  if (rowBytes * 5 > kDecodeMemoryBytes) return tooLargeToDecode("the PNG is too wide to decode");
  if (s->interlaced && rowBytes * static_cast<size_t>(h) > kDecodeMemoryBytes)
    return tooLargeToDecode("the interlaced PNG is too large to decode");
  if (!rows.begin(w, h)) return "the PNG decodes to an unexpected size";

  if (!s->interlaced) {
    std::vector<uint8_t> line(rowBytes);
    if (!readRows(*s, line.data(), rows))
      return std::string("cannot decode the PNG: ") + s->message;
    return {};
  }
  std::vector<uint8_t> pixels(rowBytes * static_cast<size_t>(h));
  std::vector<png_bytep> lines(static_cast<size_t>(h));
  for (size_t y = 0; y < lines.size(); ++y) lines[y] = pixels.data() + y * rowBytes;
  if (!readWhole(*s, lines.data())) return std::string("cannot decode the PNG: ") + s->message;
  for (png_bytep line : lines) rows.row(line);
  return {};
}

}  // namespace tv
