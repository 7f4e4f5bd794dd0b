// A small bitmap font for the labels on the review sheets: the characters of the library's
// folder names and numbers, five by seven dots.
#pragma once

#include <string>

#include "tools/art/paint/image.h"

namespace tarvik::art {

// Width in pixels of `text` drawn with dots of `dot` pixels.
int labelWidth(const std::string& text, int dot);
inline int labelHeight(int dot) {
  return 7 * dot;
}

// Draws `text` with its upper left corner at (x, y); characters the font lacks show as a
// hollow box. Dots outside the picture are left out.
void drawLabel(Image& img, int x, int y, const std::string& text, tv::Color colour, int dot);

}  // namespace tarvik::art
