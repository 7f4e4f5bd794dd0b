// Keeps the text label on the same object within a width: whenever its text changes (a new
// language, a new key), the text is laid out at its own size and shrunk just enough to fit.
// Put it after the label's LanguageText.
#pragma once

#include <optional>
#include <string>

#include "platform/core/handle.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/component.h"

namespace tarvik {

class FitLabel : public tv::Cloneable<FitLabel> {
 public:
  float maxWidth = 1.0f;  // world units
  float baseSize = 0.0f;  // the line height it has room for; 0: the label's size at start
  // A one-line text too wide for maxWidth breaks at the space nearest its middle first.
  bool wrap = false;
  // A text broken so (anchored at its middle) keeps its first line where the one line
  // stood and grows downwards: a caption under a button stays clear of it.
  bool keepFirstLine = false;
  // An icon that leads the text: both then stand as one row centred on rowCentre (x in the
  // parent's space, which must be unscaled), the text anchored at its left.
  tv::Handle<tv::TextLabel> leadingIcon;
  float gap = 0.12f;
  float rowCentre = 0;
  // Where set, a text that fits its width is shown at least this many screen pixels high, as
  // far as maxWidth allows: on a small window a caption keeps a size that can be read.
  float minPixels = 0;

  // Fits at once, after the label's LanguageText has shown the current language.
  void awake() override;
  void start() override;
  // Fits again when the text, or the size it must at least have on the screen, changed.
  void update() override;
  // Lays the current text out again.
  void Fit();

 private:
  void placeRow(tv::TextLabel& label);
  // Grows the label towards the least size as far as maxWidth allows; returns its width.
  float grow(tv::TextLabel& label) const;
  void placeFirstLine(tv::TextLabel& label, bool broken);
  // The character size (local units) that shows minPixels high; 0 when none is asked for or
  // nothing draws the label yet.
  float leastSize();

  tv::Handle<tv::Camera> camera_;  // the one that draws the label
  float fittedLeast_ = 0;
  std::optional<float> restY_;  // where the label stands with one line
  std::string unbroken_;        // the text before this fit broke it
  std::string fitted_;
  bool hasFitted_ = false;
};

}  // namespace tarvik
