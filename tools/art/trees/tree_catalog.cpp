#include "tools/art/trees/trees.h"

namespace tarvik::art {

namespace {

TreeDesign tree(TreeStyle s, Foliage f, uint32_t seed, bool mirrored = false, int branches = 7) {
  TreeDesign d;
  d.style = s;
  d.foliage = f;
  d.seed = seed;
  d.mirrored = mirrored;
  d.branches = branches;
  return d;
}

}  // namespace

std::vector<TreeDesign> treeCatalog() {
  return {
      tree(TreeStyle::informalUpright, Foliage::pine, 21),
      tree(TreeStyle::formalUpright, Foliage::juniper, 22),
      tree(TreeStyle::slanting, Foliage::mapleAutumn, 23),
      tree(TreeStyle::cascade, Foliage::pine, 24),
      tree(TreeStyle::windswept, Foliage::juniper, 25, true),
      tree(TreeStyle::broom, Foliage::elm, 26),
      tree(TreeStyle::literati, Foliage::pine, 27),
      tree(TreeStyle::twinTrunk, Foliage::maple, 28),
      tree(TreeStyle::informalUpright, Foliage::blossom, 29),
      tree(TreeStyle::broom, Foliage::winter, 30),
      tree(TreeStyle::semiCascade, Foliage::azalea, 31),
      tree(TreeStyle::clump, Foliage::autumnGold, 32),
  };
}

}  // namespace tarvik::art
