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
    return (line.startPosition().z + line.endPosition().z) * 0.5f;
  }
  return r.transform().position().z;
}

void DrawOrder::sort() {
  order_.resize(items_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  // Far to near; equal z keeps hierarchy order, so later ones land on top.
  std::stable_sort(order_.begin(), order_.end(),
                   [this](uint32_t a, uint32_t b) { return items_[a].z > items_[b].z; });
}

bool DrawOrder::refresh(const World& world) {
  const ShownComponents& shown = world.shown();
  if (world_ != &world || shownStamp_ != world.shownStamp()) {
    world_ = &world;
    shownStamp_ = world.shownStamp();
    items_.clear();
    for (Renderer* r : shown.renderers) items_.push_back({r, zOf(*r), r->transform().worldStamp()});
    sort();
    ++version_;
    return true;
  }
  bool moved = false;
  for (Item& it : items_) {
    // A line's ends are its own, not its transform's.
    const bool line = it.renderer->kind() == Renderer::Kind::line;
    const uint64_t stamp = it.renderer->transform().worldStamp();
    if (!line && stamp == it.stamp) continue;
    it.stamp = stamp;
    const float z = zOf(*it.renderer);
    moved = moved || z != it.z;
    it.z = z;
  }
  if (moved) {
    sort();
    ++version_;
  }
  return false;
}

}  // namespace tv
