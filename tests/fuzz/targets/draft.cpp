// Draft files through the reader: whatever the bytes, a draft or a fault; a draft that reads
// writes back to bytes that read as the same draft. Each input is read as it is, and once more
// with its header's length and checksum made to match, so that the fuzzer reaches the
// content behind the checksum.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "app/draft/draft_codec.h"
#include "platform/core/log.h"
#include "platform/io/deflate.h"

namespace {

void check(std::span<const uint8_t> bytes) {
  const tarvik::DraftReading reading = tarvik::readDraft(bytes);
  if (reading.fault != tarvik::DraftFault::none) {
    if (reading.draft || reading.detail.empty()) __builtin_trap();
    return;
  }
  if (!reading.draft) __builtin_trap();
  tarvik::DraftEncoder encoder;
  const auto once = encoder.encode(*reading.draft);
  if (!once) return;
  const tarvik::DraftReading again = tarvik::readDraft(*once);
  if (!again.draft) __builtin_trap();
  tarvik::DraftEncoder fresh;
  if (fresh.encode(*again.draft) != once) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tv::setLogQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check({data, size});
  if (size >= tarvik::kDraftHeaderBytes) {
    std::vector<uint8_t> matched(data, data + size);
    const uint64_t payload = size - tarvik::kDraftHeaderBytes;
    const uint32_t crc = tv::crc32Of(std::span(matched).subspan(tarvik::kDraftHeaderBytes));
    for (size_t i = 0; i < 8; ++i) matched[16 + i] = static_cast<uint8_t>(payload >> (8 * i));
    for (size_t i = 0; i < 4; ++i) matched[24 + i] = static_cast<uint8_t>(crc >> (8 * i));
    check(matched);
  }
  tv::clearLoggedLines();
  return 0;
}
