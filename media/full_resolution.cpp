/*
 * Pairs each editing copy, held weakly, with an owned sharper one, so that an entry here never
 * keeps an editing copy alive.
 */
#include "media/full_resolution.h"

#include <algorithm>

namespace tarvik {

void FullResolution::prune() {
  std::erase_if(entries_, [](const Entry& e) { return e.editing.expired(); });
}

void FullResolution::keep(const tv::TexturePtr& editing, tv::TexturePtr full) {
  prune();
  if (!editing) return;
  // The earlier entry goes before the size test, so a null or no larger full leaves editing
  // without any copy.
  std::erase_if(entries_, [&](const Entry& e) { return e.editing.lock() == editing; });
  if (!full || static_cast<int64_t>(full->width()) * full->height() <=
                   static_cast<int64_t>(editing->width()) * editing->height())
    return;
  entries_.push_back({editing, std::move(full)});
}

tv::TexturePtr FullResolution::copyOf(const tv::TexturePtr& editing) const {
  // An expired entry locks to null too, and would match a null editing.
  if (!editing) return nullptr;
  for (const Entry& e : entries_)
    if (e.editing.lock() == editing) return e.full;
  return nullptr;
}

size_t FullResolution::size() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return !e.editing.expired(); }));
}

}  // namespace tarvik
