// Quick volume for flat shapes: a fill lit from the upper left with a darker rim, the way
// the accessories and promotional art are painted.
#pragma once

#include "tools/art/paint/painter.h"

namespace tarvik::art {

struct Lit {
  float light = 0.25f;  // how much brighter the lit side is
  float dark = 0.35f;   // how much darker the shadowed side is
  float rim = 0.35f;    // strength of the darker edge inside the outline
  float rimWidth = 0;   // width of that edge in drawing units; 0 picks 6% of the shape's size
};

// Fills `path` with `base`, lit across its bounding box, then darkens its edge.
void fillLit(Painter& p, const Path& path, tv::Color base, const Lit& lit = {});

// Noise texture over a shape already drawn, kept within it (atop).
void texture(Painter& p, const Path& path, float frequency, float amount, uint32_t seed);

}  // namespace tarvik::art
