// What makes one bonsai tree: its style (the shape of trunk and crown) and its foliage
// (species and season).
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace tarvik::art {

enum class TreeStyle {
  formalUpright,    // straight, tapering trunk; branches in tiers
  informalUpright,  // trunk curves in S-bends; apex over the base
  slanting,         // trunk leans to one side
  cascade,          // trunk falls below the base of the tree
  semiCascade,      // trunk falls over the rim to about the foot of the pot
  windswept,        // leaning trunk, every branch blown to one side
  broom,            // short trunk fanning into a dome of fine branches
  literati,         // tall, thin, bending trunk with little foliage at the top
  twinTrunk,        // two trunks from one base
  clump,            // several trunks from one base
  raft,             // a row of trunks rising from one trunk laid along the soil
};

enum class Foliage {
  pine,         // dark needle pads
  juniper,      // blue-green scale foliage, with dead wood
  maple,        // green summer maple
  mapleAutumn,  // red autumn maple
  autumnGold,   // yellow-orange autumn leaves (ginkgo, larch, beech)
  blossom,      // cherry in flower
  plum,         // plum blossom on bare wood
  azalea,       // small leaves covered in flowers
  elm,          // small round bright-green leaves
  winter,       // bare, finely branched
};

struct TreeDesign {
  TreeStyle style = TreeStyle::informalUpright;
  Foliage foliage = Foliage::pine;
  float height = 1000;     // base to apex, in drawing units
  float thickness = 1.0f;  // trunk girth relative to the style's usual
  float spread = 1.0f;     // crown width relative to the style's usual
  float rise = 0.0f;       // the first branches this much higher up the trunk (share)
  int branches = 7;
  bool mirrored = false;  // the style's lean or fall goes left instead of right
  tv::Color flower = {};  // flower colour where the foliage flowers; alpha 0 for its usual
  uint32_t seed = 1;
};

}  // namespace tarvik::art
