#include <algorithm>

#include "tools/art/trees/bark.h"
#include "tools/art/trees/foliage.h"
#include "tools/art/trees/tree_shape.h"
#include "tools/art/trees/trees.h"

namespace tarvik::art {

namespace {

BarkKind barkKindFor(Foliage f) {
  switch (f) {
    case Foliage::pine:
      return BarkKind::plated;
    case Foliage::juniper:
      return BarkKind::fibrous;
    case Foliage::blossom:
    case Foliage::plum:
      return BarkKind::cherry;
    default:
      return BarkKind::smooth;
  }
}

}  // namespace

void drawTree(Painter& p, const TreeDesign& d) {
  const TreeShape shape = buildTreeShape(d);
  const Bark bark = barkFor(barkKindFor(d.foliage), d.seed + 3);
  const FoliageLook look = foliageLook(d.foliage, d.flower);
  const bool bare = d.foliage == Foliage::winter || d.foliage == Foliage::plum;

  // The tree stands in soil: nothing below the ground line near the base (a cascade's
  // trunk still falls past it further out).
  const float r0 = shape.limbs.empty() ? 0 : shape.limbs.front().radius.front();
  const Path ground = Path()
                          .addRect(-1e5f, -1e5f, 2e5f, 1e5f)
                          .addRect(-1e5f, -1, 1e5f - 2.8f * r0, 1e5f)
                          .addRect(2.8f * r0, -1, 1e5f, 1e5f);
  // Bare trees show their twigs, not pads.
  for (const Pad& pad : shape.pads) {
    if (pad.behind && !bare) drawPad(p, pad, d.foliage, look, d.height);
  }
  p.save();
  p.clip(ground);
  // Branches before the trunks, so each one grows out from behind the wood it leaves.
  for (const Limb& limb : shape.limbs) {
    if (limb.behind) drawLimb(p, limb, bark, 0.75f);
  }
  for (const Limb& limb : shape.limbs) {
    if (!limb.behind && limb.order > 0) drawLimb(p, limb, bark);
  }
  for (const Limb& root : shape.roots) drawLimb(p, root, bark);
  for (const Limb& limb : shape.limbs) {
    if (limb.order == 0) drawLimb(p, limb, bark);
  }
  p.restore();
  for (const Pad& pad : shape.pads) {
    if (!pad.behind && !bare) drawPad(p, pad, d.foliage, look, d.height);
  }
  if (bare && look.flower.a > 0) {
    uint32_t seed = d.seed * 31u;
    for (const Limb& limb : shape.limbs) {
      if (limb.order > 0) drawBlossomsAlong(p, limb, look, d.height, ++seed);
    }
  }
}

}  // namespace tarvik::art
