// Deflate compression of byte buffers (zlib streams).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tv {

// The bytes as a zlib stream; level 1 (fastest) to 9 (smallest). nullopt only when zlib
// fails (out of memory).
std::optional<std::vector<uint8_t>> deflateBytes(std::span<const uint8_t> bytes, int level);

// Inflates a zlib stream into out, which must be exactly the size of what it holds: a stream
// that is damaged, ends early, holds more or has bytes after its end gives false.
bool inflateExactly(std::span<const uint8_t> stream, std::span<uint8_t> out);

// The CRC-32 of the bytes (the one of zlib and PNG).
uint32_t crc32Of(std::span<const uint8_t> bytes);

}  // namespace tv
