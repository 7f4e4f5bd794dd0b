#include "tools/art/paint/shape_paint.h"

#include <gtest/gtest.h>

#include "platform/image/shape_painters.h"

namespace tarvik::art {
namespace {

Image filled(int w, int h, tv::Color premultiplied) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.at(x, y) = premultiplied;
  return img;
}

TEST(PaintOver, PaintsTheLookOverItsAreaOnly) {
  Image img = filled(12, 10, {0, 0, 0.5f, 0.5f});
  const tv::Plate plate{{2, 2}, 0, tv::Color{1, 0, 0, 0.5f}};
  paintOver(img, {3, 2, 7, 6}, [&plate](tv::Vec2 p) { return plate.at(p); });
  // Half red over half blue, premultiplied: red 0.5, blue 0.25, alpha 0.75.
  const tv::Color& c = img.at(4, 3);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.b, 0.25f);
  EXPECT_FLOAT_EQ(c.a, 0.75f);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 3 && x < 7 && y >= 2 && y < 6;
      EXPECT_EQ(img.at(x, y).r > 0, inside) << x << ", " << y;
    }
}

TEST(PaintOver, MeasuresFromTheAreasMiddleWithYUp) {
  Image img(4, 4);
  paintOver(img, {0, 0, 4, 4}, [](tv::Vec2 p) {
    return p.y > 0 && p.x < 0 ? tv::Color::white() : tv::Color::clear();
  });
  EXPECT_EQ(img.at(0, 0).a, 1);  // the top left: y counts down in the picture
  EXPECT_EQ(img.at(3, 0).a, 0);
  EXPECT_EQ(img.at(0, 3).a, 0);
}

TEST(PaintOver, ClipsAnAreaReachingPastThePicture) {
  Image img(6, 6);
  // The disc is centred on the picture's top left corner: only its quarter inside is painted.
  const tv::Disc disc{{0, 0}, 3, tv::Color::white()};
  paintOver(img, {-3, -3, 3, 3}, [&disc](tv::Vec2 p) { return disc.at(p); });
  EXPECT_EQ(img.at(0, 0).a, 1);
  EXPECT_EQ(img.at(5, 5).a, 0);
  float covered = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) covered += img.at(x, y).a;
  EXPECT_NEAR(covered, 3.14159274f * 9 / 4, 0.3f);
  // An area wholly outside paints nothing.
  paintOver(img, {10, 10, 20, 20}, [](tv::Vec2) { return tv::Color::white(); });
  EXPECT_EQ(img.at(5, 5).a, 0);
}

}  // namespace
}  // namespace tarvik::art
