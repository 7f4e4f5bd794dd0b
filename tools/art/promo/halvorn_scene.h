// Pieces of the Halvorn illustration: a dusk sky over the sea, a castle on a cliff, a
// lighthouse and a dragon. Each draws in the painter's current units.
#pragma once

#include "tools/art/paint/painter.h"

namespace tarvik::art {

// Sky from `top` to the horizon at `horizon`, stars above, a low sun at sunX.
void drawDuskSky(Painter& p, float width, float top, float horizon, float sunX, uint32_t seed);
// Long clouds lit from below near the horizon; `scale` sizes them (1 on the card).
void drawDuskClouds(Painter& p, float width, float horizon, float scale, uint32_t seed);
// Far mountain ridges on the horizon; `scale` sizes their height (1 on the card).
void drawRidges(Painter& p, float width, float horizon, float scale, uint32_t seed);
// Sea from the horizon down to `bottom`, with the sun's glitter path under sunX.
void drawSea(Painter& p, float width, float horizon, float bottom, float sunX, uint32_t seed);
// A cliff rising from the sea: its top edge runs from (x0, topY) to (x1, topY).
void drawCliff(Painter& p, float x0, float x1, float topY, float bottom, uint32_t seed);
// A castle standing on (cx, groundY), `size` about its height.
void drawCastle(Painter& p, float cx, float groundY, float size);
// A lighthouse on a rock, its beam swept towards `beamAngle` degrees (0 = right).
void drawLighthouse(Painter& p, float cx, float groundY, float size, float beamAngle);
// A dragon in flight, wings raised, facing left; `size` about its wingspan.
void drawDragon(Painter& p, float cx, float cy, float size);

}  // namespace tarvik::art
