// Pieces every glazed clay figure is made of: heads, hands and the glazes of their clothes.
#pragma once

#include <cstdint>

#include "tools/art/accents/sculpt.h"

namespace tarvik::art {

struct HeadStyle {
  float facing = 0;          // -1 looks left, 1 right, 0 straight out
  bool bald = false;         // shaven head
  bool beard = false;        // a long white beard
  bool smile = false;        // a wide laughing mouth
  bool eyesOpen = false;     // dots instead of the closed, content arcs
  unsigned hair = 0x2a2420;  // colour of hair, brows and a topknot
  bool topknot = false;
  float brow = 0;  // a taller crown, as a share of the radius (old sages)
};

// A head of bare clay, radius r, centred on c, with painted features.
void clayHead(Painter& p, tv::Vec2 c, float r, const HeadStyle& style, uint32_t seed);

// A small hand of bare clay, a soft lump of radius r turned by `degrees`.
void clayHand(Painter& p, tv::Vec2 c, float r, float degrees, uint32_t seed);

// Straw: woven into a hat, a cape or a basket; the detail for the relief of such a part.
HeightField strawTexture(float tier, float strand);

}  // namespace tarvik::art
