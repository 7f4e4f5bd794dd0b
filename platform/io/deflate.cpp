#include "platform/io/deflate.h"

#include <zlib.h>

#include <limits>

namespace tv {

namespace {

// zlib counts in uInt; nothing the app compresses comes near it.
constexpr size_t kMaxBuffer = std::numeric_limits<uInt>::max();

}  // namespace

std::optional<std::vector<uint8_t>> deflateBytes(std::span<const uint8_t> bytes, int level) {
  if (bytes.size() > kMaxBuffer / 2) return std::nullopt;
  z_stream z{};
  if (deflateInit(&z, level) != Z_OK) return std::nullopt;
  std::vector<uint8_t> out(deflateBound(&z, static_cast<uLong>(bytes.size())));
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  // deflateBound leaves room for everything: one call finishes the stream.
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

bool inflateExactly(std::span<const uint8_t> stream, std::span<uint8_t> out) {
  if (stream.size() > kMaxBuffer || out.size() > kMaxBuffer) return false;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  // zlib refuses a null output even when no byte is due.
  Bytef none = 0;
  z.next_in = const_cast<Bytef*>(stream.data());
  z.avail_in = static_cast<uInt>(stream.size());
  z.next_out = out.empty() ? &none : out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = inflate(&z, Z_FINISH);
  const bool whole = rc == Z_STREAM_END && z.avail_in == 0 && z.avail_out == 0;
  inflateEnd(&z);
  return whole;
}

uint32_t crc32Of(std::span<const uint8_t> bytes) {
  uLong crc = crc32(0L, Z_NULL, 0);
  for (size_t at = 0; at < bytes.size(); at += kMaxBuffer) {
    const size_t n = std::min(bytes.size() - at, kMaxBuffer);
    crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace tv
