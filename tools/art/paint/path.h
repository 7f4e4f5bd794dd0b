// Vector paths: contours of lines and bezier curves, flattened to polygons when drawn.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "tools/art/paint/affine.h"

namespace tarvik::art {

using Polygon = std::vector<tv::Vec2>;

class Path {
 public:
  Path& moveTo(tv::Vec2 p);
  Path& lineTo(tv::Vec2 p);
  Path& quadTo(tv::Vec2 c, tv::Vec2 p);
  Path& cubicTo(tv::Vec2 c1, tv::Vec2 c2, tv::Vec2 p);
  // Ends the current contour; filling treats every contour as closed anyway.
  Path& close();

  Path& addPolygon(const Polygon& points);
  Path& addRect(float x, float y, float w, float h);
  Path& addRoundRect(float x, float y, float w, float h, float radius);
  Path& addEllipse(tv::Vec2 centre, float rx, float ry);
  Path& addCircle(tv::Vec2 centre, float r) { return addEllipse(centre, r, r); }
  // Appends every contour of another path.
  Path& add(const Path& other);
  // The same path with every point mapped by m.
  Path transformed(const Affine& m) const;

  bool empty() const { return contours_.empty(); }
  // Box around every point, control points included: (min, max).
  std::pair<tv::Vec2, tv::Vec2> bounds() const;
  // Contours as polygons in the coordinates m maps to, curves split until they stay
  // within `tolerance` of the true curve.
  std::vector<Polygon> flatten(const Affine& m, float tolerance) const;
  // Each contour as SVG path data ("M x y C ... Z") in the coordinates m maps to, curves kept
  // as curves.
  std::vector<std::string> svgContours(const Affine& m) const;
  // Open polylines (the contours as drawn, closed ones repeat their first point).
  std::vector<Polygon> flattenOpen(const Affine& m, float tolerance,
                                   std::vector<bool>* closedFlags = nullptr) const;

 private:
  enum class Kind { line, quad, cubic };
  struct Segment {
    Kind kind;
    tv::Vec2 c1, c2, p;
  };
  struct Contour {
    tv::Vec2 start;
    std::vector<Segment> segments;
    bool closed = false;
  };
  Contour& current();
  std::vector<Contour> contours_;
  bool open_ = false;
};

// A number as SVG documents write it: three decimals at most, no trailing zeros.
std::string svgNumber(float v);

// Signed area of a polygon (positive when counter-clockwise in a y-up frame).
float signedArea(const Polygon& poly);

}  // namespace tarvik::art
