// Flat shapes modelled into rounded reliefs, as if pressed from clay: every point of the
// shape gets a normal that is side-on at the outline and turns to face the viewer within
// `roundness` of it, so any silhouette takes the light like a small sculpture. A height
// function adds detail on top (crags, folds, grain).
#pragma once

#include <functional>
#include <vector>

#include "tools/art/paint/painter.h"
#include "tools/art/surfaces/light.h"

namespace tarvik::art {

struct ReliefPoint {
  tv::Vec2 q;     // in the painter's coordinates the relief was built in
  Normal normal;  // of the surface there
  float inside;   // 0 at the outline .. 1 once `roundness` in from it
  // Below 0 in hollows and crevices, above 0 on crests, against the surface around (about
  // -1 .. 1): ambient light reaches less into the hollows.
  float cavity;
};

// Height towards the viewer, in drawing units, at a point of the shape.
using HeightField = std::function<float(tv::Vec2)>;
// Colour of the surface at a point.
using Surface = std::function<tv::Color(const ReliefPoint&)>;

class Relief {
 public:
  // Built for the painter's current transform, which must not change before it is used.
  Relief(const Painter& p, const Path& shape, float roundness, const HeightField& height = {},
         FillRule rule = FillRule::unite);

  ReliefPoint at(tv::Vec2 q) const;

 private:
  Affine toPixels_;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
  std::vector<float> inside_, cavity_;
  std::vector<Normal> normals_;
};

// Fills `shape` with `surface` over its relief; with FillRule::nonZero, contours running
// against the outline are holes through it.
void fillRelief(Painter& p, const Path& shape, float roundness, const Surface& surface,
                const HeightField& height = {}, FillRule rule = FillRule::unite);

}  // namespace tarvik::art
