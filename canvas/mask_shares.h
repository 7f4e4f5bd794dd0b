// Which recorded mask each layer's mask still equals. A history step shares the recorded
// copy of every mask that has not changed since it was recorded (or restored from), so a
// step costs only the masks that changed. A texture's write stamp says whether it changed.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/image/texture.h"

namespace tarvik {

class MaskShares {
 public:
  // The recorded copy that live still equals, or nullptr when it changed since, or when that
  // copy is gone with the steps that held it.
  tv::TexturePtr recordedCopyOf(const tv::TexturePtr& live) const;
  // live equals recorded now (it was just copied from it, or it from live).
  void remember(const tv::TexturePtr& live, const tv::TexturePtr& recorded);
  // Forgets masks and copies that no longer exist.
  void prune();
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<tv::Texture2D> live;
    uint64_t writes = 0;
    std::weak_ptr<tv::Texture2D> recorded;
    uint64_t recordedWrites = 0;
  };
  std::unordered_map<const tv::Texture2D*, Entry> entries_;
};

}  // namespace tarvik
