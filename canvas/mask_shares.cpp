#include "canvas/mask_shares.h"

namespace tarvik {

tv::TexturePtr MaskShares::recordedCopyOf(const tv::TexturePtr& live) const {
  if (!live) return nullptr;
  const auto it = entries_.find(live.get());
  if (it == entries_.end()) return nullptr;
  const Entry& e = it->second;
  if (e.writes != live->writeStamp()) return nullptr;
  // A texture at the address of a freed one is another texture, with another control block.
  if (e.live.owner_before(live) || live.owner_before(e.live)) return nullptr;
  // A copy taken back into the mask pool has been stamped as written since.
  tv::TexturePtr recorded = e.recorded.lock();
  return recorded && recorded->writeStamp() == e.recordedWrites ? recorded : nullptr;
}

void MaskShares::remember(const tv::TexturePtr& live, const tv::TexturePtr& recorded) {
  if (!live || !recorded) return;
  entries_[live.get()] = Entry{live, live->writeStamp(), recorded, recorded->writeStamp()};
}

void MaskShares::prune() {
  std::erase_if(entries_, [](const auto& kv) {
    return kv.second.live.expired() || kv.second.recorded.expired();
  });
}

}  // namespace tarvik
