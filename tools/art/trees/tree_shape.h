// The skeleton of a tree: limbs as tapering centre lines, foliage pads, and which of them
// stand behind the trunk.
#pragma once

#include <vector>

#include "tools/art/paint/path.h"
#include "tools/art/trees/tree_design.h"

namespace tarvik::art {

struct Limb {
  Polygon line;               // centre line from its base to its tip
  std::vector<float> radius;  // half-width at each point of the line
  int order = 0;              // 0 trunk, 1 branch, 2 twig...
  bool behind = false;        // drawn before the trunk
};

struct Pad {
  tv::Vec2 centre;
  float width = 0, height = 0;
  bool behind = false;
  uint32_t seed = 0;
};

struct TreeShape {
  std::vector<Limb> limbs;  // in drawing order within their layer
  std::vector<Pad> pads;
  std::vector<Limb> roots;  // surface roots at the base
  float rootSpread = 0;     // how far either side of the base the roots reach
  bool falls = false;       // the trunk falls below the base (cascades)
};

TreeShape buildTreeShape(const TreeDesign& d);

}  // namespace tarvik::art
