// The painter's drawing calls written out as an SVG document instead of pixels, for
// pictures that must scale (the app's icon for the desktop's scalable icon theme). It takes
// the subset of Painter's calls that SVG expresses exactly: solid, linear and radial fills,
// clipping, and layers with opacity and soft shadows. Anything else (a paint computed per
// point, a blend other than over) makes the document fail rather than draw something else.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/art/paint/affine.h"
#include "tools/art/paint/painter.h"

namespace tarvik::art {

class SvgCanvas {
 public:
  // A width x height document; `view` maps the drawing's coordinates to the document's.
  SvgCanvas(int width, int height, Affine view = {});

  void save();
  void restore();
  void translate(float x, float y) { transform(Affine::translation(x, y)); }
  void rotate(float degrees) { transform(Affine::rotation(degrees)); }
  void scale(float sx, float sy) { transform(Affine::scaling(sx, sy)); }
  void scale(float s) { scale(s, s); }
  void transform(const Affine& m) { state_.m = state_.m * m; }
  float pixelScale() const { return state_.m.scaleFactor(); }

  void fill(const Path& path, const Paint& paint, float opacity = 1, Blend blend = Blend::over,
            FillRule rule = FillRule::unite);
  void clip(const Path& path);
  void beginLayer();
  void endLayer(float opacity = 1);
  void endLayer(const Shadow& shadow, float opacity = 1);

  // The whole document, or nullopt (logged) when something drawn has no SVG form.
  std::optional<std::string> document() const;

 private:
  struct State {
    Affine m;
    size_t groups = 0;  // open groups when saved
  };
  struct Group {
    bool layer = false;
    std::string attributes;
    std::string body;
  };
  std::string paintAttributes(const Paint& paint);
  std::string newId(const char* kind);
  void closeGroup();
  void refuse(const std::string& what);

  int width_, height_;
  State state_;
  std::vector<State> saved_;
  std::vector<Group> groups_;  // the document's body first
  std::string defs_;
  int nextId_ = 0;
  bool failed_ = false;
};

}  // namespace tarvik::art
