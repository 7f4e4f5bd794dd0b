// The full-resolution copies of the photos on the canvas. The canvas edits a copy bounded
// at 512 pixels (masks, scales and history all work on it); the saved picture draws the same
// photo from a copy of up to kMaxSide pixels on its long side, decoded once when the photo
// came in. A copy is kept for as long as its editing copy is alive (on a layer or in the
// history), and is never changed.
#pragma once

#include <memory>
#include <vector>

#include "platform/image/texture.h"
#include "platform/scene/component.h"

namespace tarvik {

class FullResolution : public tv::Component {
 public:
  static constexpr int kMaxSide = 4096;

  // Keeps full as editing's full-resolution copy, replacing an earlier one; a copy with no
  // more pixels than the editing copy is not kept (the editing copy is as sharp).
  void keep(const tv::TexturePtr& editing, tv::TexturePtr full);
  // editing's full-resolution copy, or none.
  tv::TexturePtr copyOf(const tv::TexturePtr& editing) const;
  // Copies kept for editing copies that are still alive.
  size_t size() const;

 private:
  struct Entry {
    std::weak_ptr<tv::Texture2D> editing;
    tv::TexturePtr full;
  };
  void prune();

  std::vector<Entry> entries_;
};

}  // namespace tarvik
