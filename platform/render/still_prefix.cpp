/*
 * Records what a run of kept sprites was made from and tells whether it still holds. The order is
 * reset(), add() for each sprite, seal(), then unchanged(), whose binary search needs the sorting
 * that seal() does.
 */
#include "platform/render/still_prefix.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace tv {

void StillPrefix::reset() {
  items = commands = 0;
  transforms_.clear();
  materials_.clear();
  textures_.clear();
}

void StillPrefix::add(const Transform& t, const MaterialPtr& material, uint64_t materialChanges,
                      const TexturePtr& picture, uint64_t pictureVersion, const TexturePtr& mask,
                      uint64_t maskVersion) {
  // Moving a parent moves the sprite, so the whole chain is noted; shared parents repeat until
  // seal().
  for (const Transform* at = &t; at; at = at->parent()) transforms_.push_back(at);
  if (material) materials_.emplace_back(material, materialChanges);
  if (picture) textures_.emplace_back(picture, pictureVersion);
  if (mask) textures_.emplace_back(mask, maskVersion);
}

void StillPrefix::seal() {
  auto once = [](auto& v) {
    // A material noted with two different counts stays twice, and unchanged() then fails, as it
    // should.
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
  };
  once(transforms_);
  once(materials_);
  once(textures_);
}

bool StillPrefix::unchanged(const World& w) const {
  const auto changed = w.changesSince(logAt);
  // Without a list of changes nothing can be proved, so it counts as changed.
  if (!changed) return false;
  for (const Transform* t : *changed)
    if (std::binary_search(transforms_.begin(), transforms_.end(), t)) return false;
  bool same = true;
  // One flat pass over each: the loads do not wait on one another.
  for (const auto& [m, changes] : materials_) same &= m->changes() == changes;
  for (const auto& [t, version] : textures_) same &= t->version() == version;
  return same;
}

}  // namespace tv
