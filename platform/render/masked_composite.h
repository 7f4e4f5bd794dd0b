// The masked sprite material on the CPU: each picture pixel keeps its colour and has its
// opacity scaled by one minus the mask's alpha, the mask sampled bilinearly at the pixel's
// texture coordinate (so a mask of any size covers the whole picture).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/image/texture.h"

namespace tv {

// out must have the picture's size; another size is refused (logged, out unchanged).
void compositeMasked(const Texture2D& picture, const Texture2D& mask, Texture2D& out);

// Composites kept per drawer, redone only when the picture or the mask changed (another
// texture, or a new version after apply()). When only the mask's pixels changed, just the
// part of the picture under the changed mask texels is composited again.
class MaskedTextureCache {
 public:
  // The composite of picture and mask for the drawer with this key.
  TexturePtr get(int64_t key, const TexturePtr& picture, const TexturePtr& mask);
  // The drawer's composite, if any, is still drawn as it was (not dropped with the unused).
  void keep(int64_t key) {
    if (auto it = entries_.find(key); it != entries_.end()) markUsed(it->second);
  }
  // While held, the drawer's composite (if any) counts as kept in every round, without being
  // asked for: its drawer's command is kept whole elsewhere.
  void hold(int64_t key, bool held);
  // Drops the composites not asked for, kept or held since the previous call.
  void dropUnused();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<Texture2D> picture, mask;
    // Their addresses: while a weak pointer has not expired, the same address is the same
    // texture, told without taking a reference each frame.
    const Texture2D* pictureAt = nullptr;
    const Texture2D* maskAt = nullptr;
    uint64_t pictureVersion = 0, maskVersion = 0;
    TexturePtr out;
    std::vector<uint8_t> maskAlpha;  // the mask's alphas the composite was made from
    uint64_t usedIn = 0;             // the round it was last asked for in
    bool held = false;
  };
  void markUsed(Entry& e) {
    if (e.usedIn == round_) return;
    e.usedIn = round_;
    if (!e.held) ++usedThisRound_;
  }
  // Brings e.out up to date with a mask of unchanged size; false when that cannot be done.
  static bool compositeChanges(Entry& e, const Texture2D& picture, const Texture2D& mask);
  std::unordered_map<int64_t, Entry> entries_;
  // Rounds between calls of dropUnused, and how many entries not held were asked for in this
  // one: when those and the held ones are all, nothing is looked through.
  uint64_t round_ = 1;
  size_t usedThisRound_ = 0;
  size_t held_ = 0;
};

}  // namespace tv
