#include "platform/io/png_codec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <new>
#include <string>

#include "platform/core/log.h"
#include "platform/core/parallel_for.h"

namespace tv {

namespace {

// Rows are filtered with Up and compressed with run-length deflate: on photos about three
// times faster than libpng's defaults and smaller too, since a photo's noise leaves few
// long matches to find, while flat areas filter to zeros that runs compress well.
// Run-length matches never reach back more than one byte, so the image can be cut into
// bands that compress on their own threads and join into one zlib stream with no loss.
constexpr int kCompressionLevel = 3;
constexpr unsigned kMaxEncodeThreads = 4;
// Below this much filtered data per band, another thread costs more than it saves.
constexpr size_t kMinBandBytes = 1u << 20;
constexpr size_t kIdatChunkBytes = 1u << 20;
constexpr uint8_t kFilterUp = 2;

struct Band {
  int firstRow = 0, rowCount = 0;  // file rows, top first
  std::vector<uint8_t> deflated;
  uLong adler = 1;
  size_t rawBytes = 0;
  bool ok = false;
};

// Filters and compresses one band as raw deflate. The last band ends the deflate stream;
// the others end on a byte boundary (sync flush) so that the next band follows directly.
void compressBand(const Texture2D& tex, bool rgb, bool last, Band& band) {
  const int w = tex.width();
  const size_t channels = rgb ? 3 : 4;
  const size_t lineBytes = 1 + static_cast<size_t>(w) * channels;
  band.rawBytes = lineBytes * static_cast<size_t>(band.rowCount);

  z_stream zs{};
  if (deflateInit2(&zs, kCompressionLevel, Z_DEFLATED, -15, 9, Z_RLE) != Z_OK) return;
  band.deflated.resize(deflateBound(&zs, static_cast<uLong>(band.rawBytes)) + 64);
  zs.next_out = band.deflated.data();
  zs.avail_out = static_cast<uInt>(band.deflated.size());

  std::vector<uint8_t> line(lineBytes), above(lineBytes - 1, 0), current(lineBytes - 1);
  band.adler = adler32(0, nullptr, 0);
  bool ok = true;
  for (int r = band.firstRow; ok && r < band.firstRow + band.rowCount; ++r) {
    // File rows run top down.
    auto pack = [&](int y, std::vector<uint8_t>& out) {
      const Color32* px = tex.topDownRow(y);
      uint8_t* o = out.data();
      for (int x = 0; x < w; ++x, o += channels) {
        o[0] = px[x].r;
        o[1] = px[x].g;
        o[2] = px[x].b;
        if (!rgb) o[3] = px[x].a;
      }
    };
    pack(r, current);
    if (r == band.firstRow && r > 0) pack(r - 1, above);
    line[0] = kFilterUp;
    for (size_t i = 0; i < current.size(); ++i)
      line[i + 1] = static_cast<uint8_t>(current[i] - above[i]);
    std::swap(above, current);

    band.adler = adler32(band.adler, line.data(), static_cast<uInt>(line.size()));
    zs.next_in = line.data();
    zs.avail_in = static_cast<uInt>(line.size());
    const bool lastRow = r == band.firstRow + band.rowCount - 1;
    const int flush = lastRow ? (last ? Z_FINISH : Z_SYNC_FLUSH) : Z_NO_FLUSH;
    const int rc = deflate(&zs, flush);
    ok = (rc == Z_OK || rc == Z_STREAM_END) && zs.avail_in == 0 && zs.avail_out > 0;
  }
  band.deflated.resize(band.deflated.size() - zs.avail_out);
  deflateEnd(&zs);
  band.ok = ok;
}

// The whole zlib stream of the image: header, the bands' deflate data, checksum.
bool compressImage(const Texture2D& tex, bool rgb, std::vector<uint8_t>& stream) {
  const size_t lineBytes = 1 + static_cast<size_t>(tex.width()) * (rgb ? 3 : 4);
  const size_t total = lineBytes * static_cast<size_t>(tex.height());
  const unsigned count = parallelThreads(
      std::clamp<size_t>(total / kMinBandBytes, 1, static_cast<size_t>(tex.height())),
      kMaxEncodeThreads);
  std::vector<Band> bands(count);
  for (unsigned i = 0; i < count; ++i) {
    bands[i].firstRow = static_cast<int>(static_cast<size_t>(tex.height()) * i / count);
    bands[i].rowCount =
        static_cast<int>(static_cast<size_t>(tex.height()) * (i + 1) / count) - bands[i].firstRow;
  }
  parallelFor(count, count, [&](size_t i) { compressBand(tex, rgb, i + 1 == count, bands[i]); });
  // CMF 0x78 (deflate, 32 KB window), FLG 0x01 (fastest; header check bits).
  stream = {0x78, 0x01};
  uLong adler = adler32(0, nullptr, 0);
  for (const Band& b : bands) {
    if (!b.ok) return false;
    stream.insert(stream.end(), b.deflated.begin(), b.deflated.end());
    adler = adler32_combine(adler, b.adler, static_cast<z_off_t>(b.rawBytes));
  }
  for (int shift = 24; shift >= 0; shift -= 8)
    stream.push_back(static_cast<uint8_t>(adler >> shift));
  return true;
}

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

void onWriteError(png_structp png, png_const_charp msg) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  state->error = msg;
  png_longjmp(png, 1);
}

void onWriteWarning(png_structp, png_const_charp) {}

// libpng writes the signature, the header and the chunks around the compressed stream.
// Only trivially destructible locals live here so that an error's jump skips no destructor.
bool writePng(png_structp png, png_infop info, int w, int h, bool rgb, const uint8_t* stream,
              size_t size) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (size_t at = 0; at < size; at += kIdatChunkBytes)
    png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), stream + at,
                    std::min(kIdatChunkBytes, size - at));
  png_write_chunk(png, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  return true;
}

// Whether every pixel is opaque: such a picture loses nothing as RGB, a quarter smaller
// before compression.
bool allOpaque(const Texture2D& tex) {
  const Color32* px = tex.data();
  const size_t n = static_cast<size_t>(tex.width()) * static_cast<size_t>(tex.height());
  uint8_t alpha = 255;
  for (size_t i = 0; i < n; ++i) alpha &= px[i].a;
  return alpha == 255;
}

}  // namespace

std::optional<std::vector<uint8_t>> encodePng(const Texture2D& texture) {
  const int w = texture.width(), h = texture.height();
  if (w <= 0 || h <= 0) {
    logError("encodePng: cannot encode an empty texture '" + texture.name() + "'");
    return std::nullopt;
  }
  const bool rgb = texture.format() == TextureFormat::RGB24 || allOpaque(texture);
  auto fail = [&](const std::string& why) {
    logError("encodePng: '" + texture.name() + "' " + std::to_string(w) + "x" + std::to_string(h) +
             " failed: " + why);
    return std::nullopt;
  };
  std::vector<uint8_t> stream;
  try {
    if (!compressImage(texture, rgb, stream)) return fail("compression failed");
  } catch (const std::bad_alloc&) {
    return fail("out of memory");
  }

  std::vector<uint8_t> out;
  WriteState state{&out, {}};
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onWriteError, onWriteWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return fail("libpng could not start");
  }
  png_set_write_fn(png, &state, onWrite, onFlush);
  out.reserve(stream.size() + 1024);
  const bool ok = writePng(png, info, w, h, rgb, stream.data(), stream.size());
  png_destroy_write_struct(&png, &info);
  if (!ok) return fail(state.error);
  return out;
}

}  // namespace tv
