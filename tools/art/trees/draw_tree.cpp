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

  // The tree stands in the soil, its root base cut level on the ground line: nothing of it
  // lies below, except, beside the pot, a cascade's falling trunk and the foliage on it.
  const float big = 1e5f;
  Path above = Path().addRect(-big, -big, 2 * big, big);
  if (shape.falls) {
    const float keep = shape.rootSpread * 1.2f;
    above.addRect(-big, -1, big - keep, big).addRect(keep, -1, big, big);
  }
  std::vector<const Limb*> behind, front;
  for (const Limb& limb : shape.limbs) (limb.behind ? behind : front).push_back(&limb);
  for (const Limb& root : shape.roots) front.push_back(&root);
  const bool clipPads = !shape.falls;
  auto pads = [&](bool back) {
    if (bare) return;
    if (clipPads) {
      p.save();
      p.clip(above);
    }
    for (const Pad& pad : shape.pads) {
      if (pad.behind == back) drawPad(p, pad, d.foliage, look, d.height);
    }
    if (clipPads) p.restore();
  };
  // Bare trees show their twigs, not pads.
  pads(true);
  p.save();
  p.clip(above);
  drawWood(p, behind, bark, 0.72f);
  drawWood(p, front, bark);
  if (bare && look.flower.a > 0) {
    uint32_t seed = d.seed * 31u;
    for (const Limb& limb : shape.limbs) {
      if (limb.order > 0) drawBlossomsAlong(p, limb, look, d.height, ++seed);
    }
  }
  p.restore();
  pads(false);
}

}  // namespace tarvik::art
