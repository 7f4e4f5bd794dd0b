#include "tools/art/build/contact_sheet.h"

#include <algorithm>

namespace tarvik::art {

Image contactSheet(const std::vector<Image>& thumbnails, int cell, int columns) {
  constexpr int kGap = 8;
  columns = std::max(1, columns);
  const int n = static_cast<int>(thumbnails.size());
  const int rows = std::max(1, (n + columns - 1) / columns);
  Image sheet(columns * (cell + kGap) + kGap, rows * (cell + kGap) + kGap);
  const tv::Color light{0.93f, 0.93f, 0.9f, 1}, dark{0.86f, 0.86f, 0.83f, 1};
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) sheet.at(x, y) = ((x / 8 + y / 8) % 2) ? light : dark;
  }
  for (int i = 0; i < n; ++i) {
    const Image& t = thumbnails[static_cast<size_t>(i)];
    if (t.empty()) continue;
    const int ox = kGap + (i % columns) * (cell + kGap) + (cell - std::min(cell, t.width())) / 2;
    const int oy = kGap + (i / columns) * (cell + kGap) + (cell - std::min(cell, t.height())) / 2;
    for (int y = 0; y < std::min(cell, t.height()); ++y) {
      for (int x = 0; x < std::min(cell, t.width()); ++x) {
        const tv::Color s = t.at(x, y);
        tv::Color& d = sheet.at(ox + x, oy + y);
        const float ia = 1 - s.a;
        d = {s.r + d.r * ia, s.g + d.g * ia, s.b + d.b * ia, 1};
      }
    }
  }
  return sheet;
}

}  // namespace tarvik::art
