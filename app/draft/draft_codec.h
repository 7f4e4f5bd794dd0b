// The draft file. A header of 32 bytes: "TVKDRAFT", the format version, the payload's length
// and its CRC-32. Then the payload, little-endian: the background's pick shape and the
// controller's tool; the pictures (a library picture by its
// resource path, any other by its pixels and, from format 2 on, its full-resolution copy) and
// the masks, each once; the canvas; the history's steps and cursor. Pixels are stored as planes,
// each row as differences from the pixel to its left, and deflated: masks and photos shrink to a
// fraction of their size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/draft/draft_data.h"

namespace tarvik {

// The format written; every earlier one is still read.
inline constexpr uint32_t kDraftFormat = 2;
inline constexpr size_t kDraftHeaderBytes = 32;
// A draft's pixels may not unpack to more than this: a damaged length never asks for more.
inline constexpr size_t kDraftMaxPixelBytes = size_t{1} << 30;

// Encodes drafts. It keeps the compressed pixels of every texture it encoded while that
// texture lives: the textures a draft holds never change (history copies, loaded pictures),
// so the next draft that holds one again costs no compression. Use from one thread.
class DraftEncoder {
 public:
  // nullopt when memory runs out.
  std::optional<std::vector<uint8_t>> encode(const Draft& draft);
  size_t cachedTextures() const { return cache_.size(); }

 private:
  struct Cached {
    std::weak_ptr<tv::Texture2D> texture;
    std::vector<uint8_t> blob;
  };
  const std::vector<uint8_t>& blobOf(const tv::TexturePtr& texture, bool mask);
  std::unordered_map<const tv::Texture2D*, Cached> cache_;
};

// What keeps a draft's bytes from being used.
enum class DraftFault {
  none,
  truncated,     // shorter than its header says
  notADraft,     // another kind of file, or a header that no version wrote
  newerVersion,  // written by a later version of the app
  larger,        // longer than its header says
  corrupt,       // the checksum or the content is wrong
};

struct DraftReading {
  std::optional<Draft> draft;  // set when the fault is none (readDraft only)
  DraftFault fault = DraftFault::none;
  std::string detail;  // what was wrong, for the log
};

// The header and the checksum only: cheap, to decide whether a draft is worth offering.
DraftReading checkDraft(std::span<const uint8_t> bytes);
// A whole draft. Any bytes are safe to give: whatever they hold, the answer is a draft or a
// fault, and no more than kDraftMaxPixelBytes are unpacked.
DraftReading readDraft(std::span<const uint8_t> bytes);

}  // namespace tarvik
