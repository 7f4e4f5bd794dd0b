/*
 * Keeps a sorted index over a world's shown renderers and repairs it on each refresh. The items
 * stay in hierarchy order between gatherings, while the drawing order and the transform lookup
 * hold places among them, so a changed z means a new sort but no moved items. Renderer pointers
 * are borrowed and stand only as long as the shown stamp does.
 */
#include "platform/render/draw_order.h"

#include <algorithm>
#include <numeric>

#include "platform/render/renderers.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace tv {

float DrawOrder::zOf(const Renderer& r) {
  if (r.kind() == Renderer::Kind::line) {
    const auto& line = static_cast<const LineRenderer&>(r);
    // A line sorts by its midpoint: ends at z 2 and 6 count as 4.
    return (line.startPosition().z + line.endPosition().z) * 0.5f;
  }
  return r.transform().position().z;
}

void DrawOrder::sort() {
  // The places are reset to hierarchy order before sorting, otherwise ties would keep the previous
  // order. Depths 1, 5, 5 give 1, 2, 0.
  order_.resize(items_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  // Far to near; equal z keeps hierarchy order, so later ones land on top.
  std::stable_sort(order_.begin(), order_.end(),
                   [this](uint32_t a, uint32_t b) { return items_[a].z > items_[b].z; });
}

bool DrawOrder::reread(Item& it) {
  // A line's ends are its own, not its transform's.
  const bool line = it.renderer->kind() == Renderer::Kind::line;
  const uint64_t stamp = it.renderer->transform().worldStamp();
  if (!line && stamp == it.stamp) return false;
  it.stamp = stamp;
  const float z = zOf(*it.renderer);
  // A new stamp need not mean a new z: an object moved sideways asks for no sort.
  const bool moved = z != it.z;
  it.z = z;
  return moved;
}

bool DrawOrder::rereadUnder(const Transform& t) {
  bool moved = false;
  stack_.assign(1, &t);
  while (!stack_.empty()) {
    const Transform* at = stack_.back();
    stack_.pop_back();
    auto it = std::lower_bound(byTransform_.begin(), byTransform_.end(),
                               std::pair<const Transform*, uint32_t>{at, 0});
    // Several items may share a transform. reread stands left of the || so that it runs for each
    // of them even after one has moved.
    for (; it != byTransform_.end() && it->first == at; ++it)
      moved = reread(items_[it->second]) || moved;
    stack_.insert(stack_.end(), at->children().begin(), at->children().end());
  }
  return moved;
}

bool DrawOrder::refresh(const World& world) {
  const ShownComponents& shown = world.shown();
  if (world_ != &world || shownStamp_ != world.shownStamp()) {
    world_ = &world;
    shownStamp_ = world.shownStamp();
    logAt_ = world.changeLogAt();
    items_.clear();
    byTransform_.clear();
    for (Renderer* r : shown.renderers) {
      const auto at = static_cast<uint32_t>(items_.size());
      items_.push_back({r, zOf(*r), r->transform().worldStamp()});
      byTransform_.emplace_back(&r->transform(), at);
    }
    // rereadUnder finds items by binary search, which needs this order.
    std::sort(byTransform_.begin(), byTransform_.end());
    sort();
    ++version_;
    return true;
  }
  bool moved = false;
  // No object was destroyed since logAt_ (the shown stamp stands): the logged ones are alive.
  if (const auto changed = world.changesSince(logAt_)) {
    for (const Transform* t : *changed) moved = rereadUnder(*t) || moved;
  } else {
    for (Item& it : items_) moved = reread(it) || moved;
  }
  logAt_ = world.changeLogAt();
  if (moved) {
    sort();
    ++version_;
  }
  // A new sort alone still returns false; callers notice it by version().
  return false;
}

}  // namespace tv
