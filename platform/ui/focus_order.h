// The order in which keys move a focus over the controls of a screen: Tab reads them as text
// is read, row by row from the top, left to right in a row; an arrow goes to the nearest
// control that way. Controls are given by their rectangles on the screen (pixels, y up).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace tv {

// The indices of rects in reading order. A control belongs to the row of the first one above
// it whose height its centre lies within, so a row of controls of different heights stays one
// row.
std::vector<size_t> readingOrder(const std::vector<Rect>& rects);

// The same where some controls form blocks (panels) read whole: block[i] names the block of
// rects[i], or none. A block takes its place in the reading order as the rectangle round its
// controls, and its controls come there in their own reading order; so two side panels of a
// landscape screen read one after the other, not row by row across the screen.
std::vector<size_t> readingOrder(const std::vector<Rect>& rects,
                                 const std::vector<std::optional<size_t>>& block);

// The control an arrow pointing along dir (one of the four unit directions) leads to from
// rects[from]: the nearest one lying that way (within 45 degrees of the arrow), where distance
// across the arrow counts double, so a control straight ahead wins over a nearer one off to
// the side. None when nothing lies that way.
std::optional<size_t> nearestToward(const std::vector<Rect>& rects, size_t from, Vec2 dir);

// The next (or with backwards the previous) place of order after current, wrapping round;
// the first (or last) when current is not in order. None when order is empty.
std::optional<size_t> tabStep(const std::vector<size_t>& order, std::optional<size_t> current,
                              bool backwards);

}  // namespace tv
