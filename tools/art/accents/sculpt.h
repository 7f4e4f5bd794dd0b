// The accessories' modelling kit: smooth organic outlines, tubes, cloth folds and glazed
// clay parts that cast soft shadows on the parts behind them, so that figures, animals and
// buildings read as small glazed sculptures.
#pragma once

#include <functional>
#include <vector>

#include "tools/art/paint/painter.h"
#include "tools/art/surfaces/glaze.h"
#include "tools/art/surfaces/materials.h"
#include "tools/art/surfaces/relief.h"

namespace tarvik::art {

// A closed outline running smoothly through `points` (a Catmull-Rom curve).
Path smoothShape(const Polygon& points);
// An open smooth line through `points`, as a polygon.
Polygon smoothLine(const Polygon& points, int steps = 8);
// The outline of a tube along `line`, as wide as `widths` spread evenly along it (one for
// all, or one for each point).
Path tube(const Polygon& line, const std::vector<float>& widths);

// A crease in cloth from a to b: a groove `depth` deep and `width` wide, fading at its ends.
struct Fold {
  tv::Vec2 a, b;
  float width = 24, depth = 10;
};
HeightField folds(std::vector<Fold> lines);

// Glazes of the clay figures and animals.
Glaze glossGlaze(unsigned base, unsigned pool, uint32_t seed);
// The bare fired clay of faces and hands, left unglazed.
Glaze bisque(uint32_t seed, unsigned base = 0xc4926c);

// A glazed clay part of a sculpture about 1000 units high: a lit relief of the glaze that
// first casts a soft shadow (down and to the right) on what is already drawn.
void clayPart(Painter& p, const Path& shape, const Glaze& glaze, float roundness,
              const HeightField& detail = {}, float shadow = 0.4f);
// The same in two glazes: `second` where `where` is above 0 (the patches of a coat), with
// a soft edge about 0.1 wide in its units.
void clayPart(Painter& p, const Path& shape, const Glaze& first, const Glaze& second,
              const std::function<float(tv::Vec2)>& where, float roundness,
              const HeightField& detail = {}, float shadow = 0.4f);

// Garden granite: grey, speckled, a little lichen.
StoneLook granite(uint32_t seed);
// A carved stone part (lanterns, plinths, basins): softened edges, grain, its shadow cast.
void stonePart(Painter& p, const Path& shape, float roundness, const StoneLook& look);
// A wooden part, its grain running at `degrees`.
void woodPart(Painter& p, const Path& shape, float roundness, const WoodLook& look, float degrees,
              const HeightField& detail = {});

}  // namespace tarvik::art
