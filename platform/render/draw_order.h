// The order the shown renderers draw in: far to near (larger world z first), equal z in
// hierarchy order (later on top). Kept between frames: gathered again only when what is shown
// changes (World::shownStamp), sorted again only when a renderer's z did; a frame reads again
// only the renderers of objects the world logged as changed (and what lies under them), or
// every renderer's world stamp when the log does not reach back to the last frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tv {

class Renderer;
class Transform;
class World;

class DrawOrder {
 public:
  struct Item {
    Renderer* renderer = nullptr;
    float z = 0;
    uint64_t stamp = 0;  // the world stamp z was read at
  };

  // Brings the order up to date with world; true when the renderers were gathered anew (items'
  // places in hierarchy order then refer to other renderers than before).
  bool refresh(const World& world);
  // Every shown renderer, in hierarchy order, enabled or not.
  const std::vector<Item>& items() const { return items_; }
  // Places in items(), far to near.
  const std::vector<uint32_t>& order() const { return order_; }
  // Changes whenever the items, their order or a z changed.
  uint64_t version() const { return version_; }

 private:
  static float zOf(const Renderer& r);
  void sort();
  // Reads item i's stamp (and z when it moved); true when its z changed.
  bool reread(Item& it);
  // Reads again the items of t's object and of every object under it.
  bool rereadUnder(const Transform& t);

  std::vector<Item> items_;
  std::vector<uint32_t> order_;
  // The items by their object's transform (a line's ends are logged by it too).
  std::vector<std::pair<const Transform*, uint32_t>> byTransform_;
  std::vector<const Transform*> stack_;  // scratch
  const World* world_ = nullptr;
  uint64_t shownStamp_ = 0;
  uint64_t logAt_ = 0;
  uint64_t version_ = 0;
};

}  // namespace tv
