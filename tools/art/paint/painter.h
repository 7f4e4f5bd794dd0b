// A small canvas-style painter over an Image: a current transform, clipping, layers with
// soft shadows, and anti-aliased fills and strokes of paths with any Paint.
#pragma once

#include <memory>
#include <vector>

#include "tools/art/paint/affine.h"
#include "tools/art/paint/coverage.h"
#include "tools/art/paint/image.h"
#include "tools/art/paint/paint.h"
#include "tools/art/paint/path.h"

namespace tarvik::art {

enum class Blend {
  over,   // paint on top
  atop,   // paint only where something is already drawn, keeping its opacity
  erase,  // remove what is drawn, by the paint's opacity
};

// A soft copy of a layer's shape drawn beneath it.
struct Shadow {
  tv::Color color = {0, 0, 0, 0.5f};
  tv::Vec2 offset;   // in the painter's current units
  float blur = 0;    // standard deviation, in the painter's current units
  float spread = 1;  // > 1 thickens the shadow (an outline halo)
};

class Painter {
 public:
  // `view` maps the drawing's coordinates to pixels of `target`.
  explicit Painter(Image& target, Affine view = {});
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void save();
  void restore();
  void translate(float x, float y);
  void rotate(float degrees);
  void scale(float sx, float sy);
  void scale(float s) { scale(s, s); }
  void transform(const Affine& m);
  const Affine& matrix() const { return state_.m; }
  // Pixels per unit of the current coordinates.
  float pixelScale() const { return state_.m.scaleFactor(); }
  // The pixels drawing can reach: the target, or less inside a clip.
  const PixelRect& reach() const { return state_.clipRect; }

  void fill(const Path& path, const Paint& paint, float opacity = 1, Blend blend = Blend::over,
            FillRule rule = FillRule::unite);
  void stroke(const Path& path, float width, const Paint& paint, float opacity = 1,
              Blend blend = Blend::over, bool roundCaps = true);
  // A line whose width changes from point to point (widths.size() == line.size()).
  void strokeTapered(const Polygon& line, const std::vector<float>& widths, const Paint& paint,
                     float opacity = 1, Blend blend = Blend::over);
  // Limits later drawing to the inside of `path` until the matching restore().
  void clip(const Path& path);

  // Draws into a fresh transparent layer until endLayer(), which composites it.
  void beginLayer();
  void endLayer(float opacity = 1);
  void endLayer(const Shadow& shadow, float opacity = 1);
  // Blurs what the current layer holds so far (sigma in current units).
  void blurLayer(float sigma);

 private:
  struct State {
    Affine m;
    std::shared_ptr<const std::vector<float>> clip;  // one value per target pixel
    PixelRect clipRect;
  };
  struct Layer {
    Image image;
    PixelRect dirty;
  };
  Layer& top() { return layers_.back(); }
  void paintCoverage(const Coverage& cov, const Paint& paint, float opacity, Blend blend);
  void fillPolygons(const std::vector<Polygon>& polys, const Paint& paint, float opacity,
                    Blend blend, FillRule rule);

  Image& target_;
  std::vector<Layer> layers_;
  State state_;
  std::vector<State> saved_;
};

}  // namespace tarvik::art
