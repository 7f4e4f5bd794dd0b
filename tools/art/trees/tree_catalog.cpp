#include "tools/art/paint/paint.h"
#include "tools/art/trees/trees.h"

namespace tarvik::art {

namespace {

TreeDesign tree(TreeStyle s, Foliage f, uint32_t seed, bool mirrored = false, int branches = 7,
                float thickness = 1.0f) {
  TreeDesign d;
  d.style = s;
  d.foliage = f;
  d.seed = seed;
  d.mirrored = mirrored;
  d.branches = branches;
  d.thickness = thickness;
  return d;
}

TreeDesign flowering(TreeStyle s, Foliage f, unsigned colour, uint32_t seed,
                     bool mirrored = false) {
  TreeDesign d = tree(s, f, seed, mirrored);
  d.flower = hex(colour);
  return d;
}

}  // namespace

std::vector<TreeDesign> treeCatalog() {
  using S = TreeStyle;
  using F = Foliage;
  return {
      // Own folder: the classic styles through the seasons.
      tree(S::informalUpright, F::pine, 21),
      tree(S::formalUpright, F::juniper, 22),
      tree(S::slanting, F::mapleAutumn, 23),
      tree(S::cascade, F::pine, 24),
      tree(S::windswept, F::juniper, 25, true),
      tree(S::broom, F::elm, 26),
      tree(S::literati, F::pine, 27),
      tree(S::twinTrunk, F::maple, 28),
      tree(S::informalUpright, F::blossom, 29),
      tree(S::broom, F::winter, 30),
      tree(S::semiCascade, F::azalea, 31),
      tree(S::clump, F::autumnGold, 32),

      // Pack 1: spring and summer.
      tree(S::informalUpright, F::maple, 101, true),
      tree(S::formalUpright, F::pine, 102, false, 8),
      tree(S::slanting, F::juniper, 103, true),
      tree(S::cascade, F::juniper, 104, true),
      tree(S::twinTrunk, F::pine, 105, true),
      tree(S::broom, F::maple, 106),
      tree(S::literati, F::juniper, 107, true),
      tree(S::informalUpright, F::azalea, 108, false, 6),
      tree(S::clump, F::elm, 109),
      tree(S::semiCascade, F::pine, 110, true),
      tree(S::windswept, F::pine, 111),
      flowering(S::informalUpright, F::plum, 0xf6a8c0, 112, true),

      // Pack 2: autumn.
      tree(S::informalUpright, F::mapleAutumn, 201),
      tree(S::broom, F::autumnGold, 202),
      tree(S::twinTrunk, F::mapleAutumn, 203),
      tree(S::slanting, F::autumnGold, 204, true),
      tree(S::clump, F::mapleAutumn, 205),
      tree(S::cascade, F::mapleAutumn, 206),
      tree(S::formalUpright, F::autumnGold, 207, false, 8),
      tree(S::literati, F::mapleAutumn, 208),
      tree(S::informalUpright, F::elm, 209, true, 8),
      tree(S::semiCascade, F::juniper, 210),
      tree(S::windswept, F::autumnGold, 211, true),
      tree(S::broom, F::mapleAutumn, 212),

      // Pack 3: flowers and winter.
      tree(S::informalUpright, F::plum, 301),
      flowering(S::slanting, F::plum, 0xd8344a, 302, true),
      tree(S::slanting, F::blossom, 303),
      tree(S::broom, F::blossom, 304),
      flowering(S::informalUpright, F::azalea, 0xf4f0f2, 305, true),
      flowering(S::cascade, F::azalea, 0xe8402a, 306),
      tree(S::informalUpright, F::winter, 307, true),
      tree(S::slanting, F::winter, 308),
      tree(S::twinTrunk, F::winter, 309),
      tree(S::clump, F::winter, 310),
      tree(S::cascade, F::blossom, 311, true),
      tree(S::twinTrunk, F::blossom, 312),
  };
}

}  // namespace tarvik::art
