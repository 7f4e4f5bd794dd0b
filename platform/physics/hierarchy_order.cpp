/*
 * Describes an object's place in the tree as a list of sibling indices, so that two objects can be
 * ordered by comparing their lists alone.
 */
#include "platform/physics/hierarchy_order.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace tv {

std::vector<int> hierarchyPath(const World& world, const GameObject& go) {
  std::vector<int> path;
  const Transform* t = &go.transform();
  for (; t->parent(); t = t->parent()) path.push_back(t->siblingIndex());
  const auto& roots = world.rootTransforms();
  path.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin()));
  // Collected from the object up, so {2, 0, 1} becomes {1, 0, 2}, with the root index compared
  // first.
  std::reverse(path.begin(), path.end());
  return path;
}

bool hierarchyBefore(const std::vector<int>& a, const std::vector<int>& b) {
  // Lexicographic; a prefix (an ancestor) comes first.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace tv
