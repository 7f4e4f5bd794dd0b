// Bonsai trees: drawing one from its design, and the library's set of designs.
#pragma once

#include <vector>

#include "tools/art/paint/painter.h"
#include "tools/art/trees/tree_design.h"

namespace tarvik::art {

// Draws the tree with the base of its trunk at (0, 0), growing up (towards negative y).
void drawTree(Painter& p, const TreeDesign& d);

// Every tree of the library in order: 12 per folder, own folder first then the packs.
std::vector<TreeDesign> treeCatalog();

}  // namespace tarvik::art
