/*
 * Lists the ready-made tree designs as a fixed table, one row per tree, in four groups of twelve.
 * Each row goes through tree, or through flowering when it needs its own flower colour, and comes
 * out as a plain TreeDesign with nothing drawn yet. The shape builder and the painter later derive
 * their random choices from the row's seed, so changing a seed gives a different tree even if the
 * rest of the row stays the same.
 */
#include "tools/art/paint/paint.h"
#include "tools/art/trees/trees.h"

namespace tarvik::art {

namespace {

// The shape of a tree beyond its style: branches, trunk girth, crown width and how high the
// first branches start. Trees of one style differ in these, not only in their leaves.
struct Form {
  // The styles read this differently: literati, clump and raft set their own counts and broom
  // draws its own, so it has no effect there, while the two cascades grow at least five.
  int branches = 7;
  // Rows fill these by position, and values left off keep these defaults, which match those of
  // TreeDesign. A negative rise starts the branches lower.
  float thickness = 1.0f, spread = 1.0f, rise = 0.0f;
};

// Height and flower keep TreeDesign's defaults, so each tree is 1000 high and flowering species
// show their usual colour.
TreeDesign tree(TreeStyle s, Foliage f, uint32_t seed, bool mirrored = false, Form form = {}) {
  TreeDesign d;
  d.style = s;
  d.foliage = f;
  d.seed = seed;
  d.mirrored = mirrored;
  d.branches = form.branches;
  d.thickness = form.thickness;
  d.spread = form.spread;
  d.rise = form.rise;
  return d;
}

// Meant for species that already flower: the colour alone does not raise the share of flowers on a
// pad.
TreeDesign flowering(TreeStyle s, Foliage f, unsigned colour, uint32_t seed, bool mirrored = false,
                     Form form = {}) {
  TreeDesign d = tree(s, f, seed, mirrored, form);
  d.flower = hex(colour);
  return d;
}

}  // namespace

// Builds a new vector on each call, in the order of the rows.
std::vector<TreeDesign> treeCatalog() {
  using S = TreeStyle;
  using F = Foliage;
  // The optional values are positional, so a row with a form must also state mirrored. For
  // example, {6, 1.3f, 1.25f, 0.08f} means six branches, a trunk 1.3 times the usual girth, a
  // crown a quarter wider, and first branches 0.08 of the trunk's length higher.
  return {
      // Own folder: the classic styles through the seasons.
      tree(S::informalUpright, F::pine, 21),
      tree(S::formalUpright, F::juniper, 22, false, {8, 1.0f, 0.9f}),
      tree(S::slanting, F::mapleAutumn, 23),
      tree(S::cascade, F::pine, 24),
      tree(S::windswept, F::juniper, 25, true),
      tree(S::broom, F::elm, 26),
      tree(S::literati, F::pine, 27),
      tree(S::twinTrunk, F::maple, 28),
      tree(S::informalUpright, F::blossom, 29, false, {6, 1.3f, 1.25f, 0.08f}),
      tree(S::broom, F::winter, 30, false, {7, 1.0f, 0.8f, 0.1f}),
      tree(S::semiCascade, F::azalea, 31, false, {6, 1.0f, 0.85f}),
      tree(S::clump, F::autumnGold, 32),

      // Pack 1: spring and summer.
      tree(S::informalUpright, F::maple, 101, true, {9, 0.8f, 0.75f}),
      tree(S::formalUpright, F::pine, 102, false, {8, 1.0f, 1.1f, 0.12f}),
      tree(S::slanting, F::juniper, 103, true, {7, 1.3f, 0.8f}),
      tree(S::cascade, F::juniper, 104, true, {8}),
      tree(S::twinTrunk, F::pine, 105, true, {7, 1.2f, 0.9f}),
      tree(S::broom, F::maple, 106, false, {7, 0.9f, 0.7f, 0.16f}),
      tree(S::literati, F::juniper, 107, true, {7, 1.3f}),
      tree(S::informalUpright, F::azalea, 108, false, {6, 1.1f, 1.1f, -0.05f}),
      tree(S::clump, F::elm, 109, false, {7, 1.0f, 0.7f}),
      tree(S::semiCascade, F::pine, 110, true, {5, 1.25f, 1.0f}),
      tree(S::windswept, F::pine, 111, false, {7, 1.0f, 1.2f}),
      flowering(S::informalUpright, F::plum, 0xf6a8c0, 112, true, {6, 1.2f}),

      // Pack 2: autumn.
      tree(S::informalUpright, F::mapleAutumn, 201, false, {8, 1.0f, 1.15f, 0.05f}),
      tree(S::broom, F::autumnGold, 202, false, {7, 1.25f, 1.5f, -0.08f}),
      tree(S::twinTrunk, F::mapleAutumn, 203, false, {7, 0.8f, 1.2f}),
      tree(S::slanting, F::autumnGold, 204, true, {7, 1.0f, 1.15f, 0.1f}),
      tree(S::clump, F::mapleAutumn, 205, false, {7, 1.0f, 1.3f}),
      tree(S::cascade, F::mapleAutumn, 206, false, {7, 1.2f, 0.7f}),
      tree(S::formalUpright, F::autumnGold, 207, false, {8, 1.0f, 0.8f, 0.15f}),
      tree(S::literati, F::mapleAutumn, 208, false, {7, 1.0f, 1.3f}),
      tree(S::informalUpright, F::elm, 209, true, {8, 1.5f, 0.9f}),
      tree(S::semiCascade, F::juniper, 210, false, {8, 0.9f, 1.3f}),
      tree(S::windswept, F::autumnGold, 211, true, {7, 1.0f, 0.9f}),
      tree(S::raft, F::mapleAutumn, 212, false, {7, 1.0f, 1.0f}),

      // Pack 3: flowers and winter.
      tree(S::informalUpright, F::plum, 301, false, {7, 1.4f}),
      flowering(S::slanting, F::plum, 0xd8344a, 302, true, {7, 1.0f, 0.9f}),
      tree(S::slanting, F::blossom, 303, false, {7, 1.2f, 1.1f}),
      tree(S::windswept, F::blossom, 304, true, {7, 1.1f, 1.1f, 0.12f}),
      flowering(S::informalUpright, F::azalea, 0xf4f0f2, 305, true, {8, 1.0f, 1.2f}),
      flowering(S::cascade, F::azalea, 0xe8402a, 306, false, {7, 1.0f, 1.4f}),
      tree(S::informalUpright, F::winter, 307, true, {9}),
      tree(S::slanting, F::winter, 308, false, {8, 1.25f, 1.0f}),
      tree(S::twinTrunk, F::winter, 309),
      tree(S::clump, F::winter, 310, false, {7, 1.0f, 0.8f}),
      tree(S::cascade, F::blossom, 311, true, {7, 0.8f}),
      tree(S::twinTrunk, F::blossom, 312, false, {7, 1.0f, 0.8f, 0.1f}),
  };
}

}  // namespace tarvik::art
