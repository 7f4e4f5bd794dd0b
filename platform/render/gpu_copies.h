// GPU textures made from objects of the scene (pictures, glyph pages), one an object, each
// remembered through a weak pointer: the copy of an object that is gone is freed, and an
// object that took the address of a freed one gets a fresh entry.
#pragma once

#include <memory>
#include <unordered_map>

struct SDL_Texture;

namespace tv {

void destroyGpuTexture(SDL_Texture* texture);

// Entry holds at least `std::weak_ptr<Source> owner` and `SDL_Texture* texture = nullptr`.
template <class Source, class Entry>
class GpuCopies {
 public:
  GpuCopies() = default;
  ~GpuCopies() { clear(); }
  GpuCopies(const GpuCopies&) = delete;
  GpuCopies& operator=(const GpuCopies&) = delete;

  // The source's entry, new (value-initialised) when it had none.
  Entry& entry(const std::shared_ptr<Source>& source) {
    Entry& e = entries_[source.get()];
    if (e.owner.lock() != source) {
      destroyGpuTexture(e.texture);
      e = Entry{};
      e.owner = source;
    }
    return e;
  }
  const Entry* find(const Source* source) const {
    auto it = entries_.find(source);
    return it == entries_.end() ? nullptr : &it->second;
  }
  // Frees the copies whose sources are gone.
  void dropExpired() {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.owner.expired()) {
        destroyGpuTexture(it->second.texture);
        it = entries_.erase(it);
      } else {
        ++it;
      }
    }
  }
  void clear() {
    for (auto& [key, e] : entries_) destroyGpuTexture(e.texture);
    entries_.clear();
  }
  size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<const Source*, Entry> entries_;
};

}  // namespace tv
