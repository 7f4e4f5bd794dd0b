// Order of objects in the world's hierarchy (depth first, children in order), compared
// without walking the whole tree.
#pragma once

#include <vector>

#include "platform/scene/game_object.h"

namespace tv {

class World;

// The object's position as a path of indices from its root down (root index first).
std::vector<int> hierarchyPath(const World& world, const GameObject& go);

// Whether a comes before b in hierarchy order (a parent before its children).
bool hierarchyBefore(const std::vector<int>& a, const std::vector<int>& b);

}  // namespace tv
