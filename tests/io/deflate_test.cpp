/*
 * Checks that compressed bytes inflate back to the same bytes and that the checksum is the usual
 * CRC-32. The round trip runs over sizes from nothing to 300000 bytes, and each packed stream is
 * then offered with a wrong output size, an extra byte and a missing end, all of which must be
 * refused.
 */
#include "platform/io/deflate.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

namespace tv {
namespace {

TEST(Deflate, BytesComeBackExactlyAndOnlyIntoTheirOwnSize) {
  std::mt19937 random(5);
  for (size_t n : {size_t{0}, size_t{1}, size_t{1000}, size_t{300000}}) {
    std::vector<uint8_t> bytes(n);
    // Each seventh byte is random and the others change every 100 positions, so the data mixes
    // parts that compress well with parts that do not.
    for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<uint8_t>(i % 7 == 0 ? random() : i / 100);
    const std::optional<std::vector<uint8_t>> packed = deflateBytes(bytes, 3);
    ASSERT_TRUE(packed);
    std::vector<uint8_t> out(n);
    EXPECT_TRUE(inflateExactly(*packed, out)) << n;
    EXPECT_EQ(out, bytes);
    // Room for one byte more or less, or a stream with bytes after its end, is refused.
    std::vector<uint8_t> bigger(n + 1), smaller(n > 0 ? n - 1 : 0);
    EXPECT_FALSE(inflateExactly(*packed, bigger)) << n;
    // For no bytes at all, smaller would have the right size of 0 and be accepted.
    if (n > 0) {
      EXPECT_FALSE(inflateExactly(*packed, smaller)) << n;
    }
    std::vector<uint8_t> trailing = *packed;
    trailing.push_back(0);
    EXPECT_FALSE(inflateExactly(trailing, out)) << n;
    // Guards the subtraction below, so that the cut range cannot start after its end.
    if (packed->size() > 4) {
      std::vector<uint8_t> cut(packed->begin(), packed->end() - 3);
      EXPECT_FALSE(inflateExactly(cut, out)) << n;
    }
  }
  EXPECT_FALSE(inflateExactly(std::vector<uint8_t>{1, 2, 3, 4}, std::span<uint8_t>()));
}

TEST(Deflate, Crc32IsTheStandardOne) {
  const std::string text = "123456789";
  // 0xCBF43926 is the published check value of CRC-32 for the digits 1 to 9.
  EXPECT_EQ(crc32Of({reinterpret_cast<const uint8_t*>(text.data()), text.size()}), 0xCBF43926u);
  EXPECT_EQ(crc32Of({}), 0u);
}

}  // namespace
}  // namespace tv
