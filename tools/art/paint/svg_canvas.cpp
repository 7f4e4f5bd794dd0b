/*
 * Records drawing calls as SVG text instead of painting pixels. Shapes are written into the
 * innermost open group, already mapped by the current matrix, while gradients, clip paths and
 * filters collect in defs_ and are referred to by id. Clips and layers both push a group onto one
 * stack; restore and endLayer close groups, each folding its text into its parent. Anything
 * without an SVG form sets failed_, after which drawing may go on but document() returns nothing.
 */
#include "tools/art/paint/svg_canvas.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"

namespace tarvik::art {

using tv::Color;
using tv::Vec2;

namespace {

std::string colour(Color c) {
  auto channel = [](float v) {
    // Rounds to the nearest step, so 0.5 becomes 127.5 and then 128, written as 80. Alpha is left
    // out because SVG takes it in a separate opacity attribute.
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", channel(c.r), channel(c.g), channel(c.b));
  return buf;
}

std::string matrix(const Affine& m) {
  return "matrix(" + svgNumber(m.a) + " " + svgNumber(m.b) + " " + svgNumber(m.c) + " " +
         svgNumber(m.d) + " " + svgNumber(m.e) + " " + svgNumber(m.f) + ")";
}

std::string stops(const Gradient& g) {
  std::string out;
  for (const auto& [at, c] : g.stops)
    out += "<stop offset=\"" + svgNumber(at) + "\" stop-color=\"" + colour(c) +
           "\" stop-opacity=\"" + svgNumber(c.a) + "\"/>";
  return out;
}

}  // namespace

SvgCanvas::SvgCanvas(int width, int height, Affine view) : width_(width), height_(height) {
  state_.m = view;
  // The root group is never closed, so groups_.back() is valid throughout and every other group
  // has a parent to fold into.
  groups_.push_back({});
}

void SvgCanvas::refuse(const std::string& what) {
  // Only the first refusal is logged, since one is enough to lose the document.
  if (!failed_) tv::logError("SvgCanvas: " + what + " has no SVG form");
  failed_ = true;
}

std::string SvgCanvas::newId(const char* kind) {
  // All kinds share one counter, so no two ids are alike.
  return std::string(kind) + std::to_string(nextId_++);
}

void SvgCanvas::save() {
  State s = state_;
  // The group count is kept so that restore can tell which clips were opened after this save.
  s.groups = groups_.size();
  saved_.push_back(s);
}

void SvgCanvas::restore() {
  if (saved_.empty()) return;
  const State s = saved_.back();
  saved_.pop_back();
  while (groups_.size() > s.groups && groups_.size() > 1) closeGroup();
  // The clip needs no restoring of its own, because closing the groups above has ended it.
  state_.m = s.m;
}

// Wraps the innermost group's text in a g element and appends it to the parent. The root must not
// be closed this way, and the callers see to that.
void SvgCanvas::closeGroup() {
  Group g = std::move(groups_.back());
  groups_.pop_back();
  groups_.back().body += "<g" + g.attributes + ">" + g.body + "</g>\n";
}

// Returns the fill attributes for a shape, and for a gradient also adds a definition to defs_.
// Each gradient fill gets its own definition, because the matrix in force is written into it.
std::string SvgCanvas::paintAttributes(const Paint& paint) {
  if (paint.isSolid()) {
    const Color c = paint.solid();
    return " fill=\"" + colour(c) + "\"" +
           (c.a < 1 ? " fill-opacity=\"" + svgNumber(c.a) + "\"" : "");
  }
  const GradientShape* shape = paint.gradientShape();
  if (!shape) {
    refuse("a paint computed per point");
    // The text stays well formed although the document is already given up.
    return " fill=\"none\"";
  }
  // The gradient is given in the shape's own coordinates, which the current matrix maps.
  const std::string id = newId("g");
  if (shape->radial) {
    // The gradient is defined on a unit circle at the origin, which this matrix stretches and
    // moves into place. With centre (50, 20), rx 30 and ry 10, the point (1, 0) lands on (80, 20)
    // before the current matrix applies.
    const Affine unit = state_.m * Affine::translation(shape->centre.x, shape->centre.y) *
                        Affine::scaling(shape->rx, shape->ry);
    defs_ += "<radialGradient id=\"" + id +
             "\" gradientUnits=\"userSpaceOnUse\" cx=\"0\" cy=\"0\" r=\"1\" gradientTransform=\"" +
             matrix(unit) + "\">" + stops(shape->gradient) + "</radialGradient>\n";
  } else {
    defs_ += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" +
             svgNumber(shape->p0.x) + "\" y1=\"" + svgNumber(shape->p0.y) + "\" x2=\"" +
             svgNumber(shape->p1.x) + "\" y2=\"" + svgNumber(shape->p1.y) +
             "\" gradientTransform=\"" + matrix(state_.m) + "\">" + stops(shape->gradient) +
             "</linearGradient>\n";
  }
  return " fill=\"url(#" + id + ")\"";
}

void SvgCanvas::fill(const Path& path, const Paint& paint, float opacity, Blend blend,
                     FillRule rule) {
  if (blend != Blend::over) refuse("a blend other than over");
  if (opacity <= 0) return;
  const std::vector<std::string> contours = path.svgContours(state_.m);
  if (contours.empty()) return;
  // Asked for only after the early returns, so a fill that draws nothing adds no gradient.
  const std::string fill = paintAttributes(paint);
  const std::string alpha = opacity < 1 ? " opacity=\"" + svgNumber(opacity) + "\"" : "";
  std::string& body = groups_.back().body;
  // SVG fills by the nonzero rule by default, so these contours can share one path element. Under
  // nonZero they have to, because a hole appears only when opposite windings meet in the same
  // path.
  if (rule == FillRule::nonZero || contours.size() == 1) {
    std::string d;
    for (const std::string& c : contours) d += c;
    body += "<path d=\"" + d + "\"" + fill + alpha + "/>\n";
    return;
  }
  // Every contour adds to the shape whatever its direction: one path each, united in a
  // group so that the opacity applies once.
  body += "<g" + alpha + ">";
  for (const std::string& c : contours) body += "<path d=\"" + c + "\"" + fill + "/>";
  body += "</g>\n";
}

void SvgCanvas::clip(const Path& path) {
  // A clip path's children unite, each contour counting whatever its direction.
  const std::string id = newId("c");
  defs_ += "<clipPath id=\"" + id + "\" clipPathUnits=\"userSpaceOnUse\">";
  // If the path has no contours the clip path stays empty, which in SVG hides everything drawn
  // under it.
  for (const std::string& c : path.svgContours(state_.m)) defs_ += "<path d=\"" + c + "\"/>";
  defs_ += "</clipPath>\n";
  // Later shapes land inside this group, so the clip lasts until restore or endLayer closes it.
  groups_.push_back({false, " clip-path=\"url(#" + id + ")\"", {}});
}

void SvgCanvas::beginLayer() {
  groups_.push_back({true, {}, {}});
}

void SvgCanvas::endLayer(float opacity) {
  endLayer(Shadow{{0, 0, 0, 0}, {}, 0, 1}, opacity);
}

void SvgCanvas::endLayer(const Shadow& shadow, float opacity) {
  // Searches from the innermost group outwards for the nearest layer. The range stops short of the
  // root, so without an open layer the call does nothing.
  const auto layer =
      std::find_if(groups_.rbegin(), groups_.rend() - 1, [](const Group& g) { return g.layer; });
  if (layer == groups_.rend() - 1) return;
  // Clips opened inside the layer end with it.
  while (!groups_.back().layer) closeGroup();
  std::string& attributes = groups_.back().attributes;
  // SVG applies a group's filter before its opacity, so this value fades the shadow together with
  // the layer.
  if (opacity < 1) attributes += " opacity=\"" + svgNumber(opacity) + "\"";
  if (shadow.color.a > 0) {
    // The layer's alpha, blurred, moved, thickened by the spread and coloured, beneath it.
    const std::string id = newId("s");
    const Vec2 off = state_.m.applyVector(shadow.offset);
    const float sigma = shadow.blur * pixelScale();
    // Each filter step without an input takes the result of the step before, so their order
    // matters: blur, offset, spread, then the colour's alpha.
    defs_ += "<filter id=\"" + id +
             "\" x=\"-50%\" y=\"-50%\" width=\"200%\" height=\"200%\" "
             "color-interpolation-filters=\"sRGB\">"
             "<feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"" +
             svgNumber(sigma) + "\"/><feOffset dx=\"" + svgNumber(off.x) + "\" dy=\"" +
             svgNumber(off.y) + "\"/>";
    // The spread has to come before the colour's alpha. Filter values are limited to 1, so alpha
    // 0.4 with spread 3 stops at 1, and a colour of alpha 0.5 then gives 0.5, the same cap Painter
    // uses.
    if (shadow.spread > 1)
      defs_ += "<feComponentTransfer><feFuncA type=\"linear\" slope=\"" + svgNumber(shadow.spread) +
               "\"/></feComponentTransfer>";
    // This step is named so that the flood colour can be cut to its shape. The merge then puts the
    // result down first and the layer itself on top.
    defs_ += "<feComponentTransfer result=\"shadow\"><feFuncA type=\"linear\" slope=\"" +
             svgNumber(shadow.color.a) +
             "\"/></feComponentTransfer>"
             "<feFlood flood-color=\"" +
             colour(shadow.color) +
             "\"/><feComposite in2=\"shadow\" operator=\"in\"/>"
             "<feMerge><feMergeNode/><feMergeNode in=\"SourceGraphic\"/></feMerge></filter>\n";
    attributes += " filter=\"url(#" + id + ")\"";
  }
  groups_.back().layer = false;
  closeGroup();
}

std::optional<std::string> SvgCanvas::document() const {
  if (failed_) return std::nullopt;
  // Groups still open are closed as they stand.
  std::string body;
  // Works from the innermost group outwards on a copy of the text, so the canvas is unchanged and
  // can be drawn on further. A group's own text comes before its child's because the child was
  // opened later. The root is added without a g element.
  for (auto g = groups_.rbegin(); g != groups_.rend(); ++g) {
    body = g->body + body;
    if (g + 1 != groups_.rend()) body = "<g" + g->attributes + ">" + body + "</g>\n";
  }
  const std::string w = std::to_string(width_), h = std::to_string(height_);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n<defs>\n" + defs_ +
         "</defs>\n" + body + "</svg>\n";
}

}  // namespace tarvik::art
