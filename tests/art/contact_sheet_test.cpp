#include "tools/art/build/contact_sheet.h"

#include <gtest/gtest.h>

#include "tools/art/build/label_font.h"

namespace tarvik::art {
namespace {

// Counts pixels of the sheet's label ink (light, nearly grey) inside a rectangle.
int inkIn(const Image& sheet, const PixelRect& r) {
  int n = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) n += sheet.at(x, y).g > 0.8f && sheet.at(x, y).r > 0.8f;
  return n;
}

TEST(ContactSheet, TilesInRowsWithLabelsUnderThemAndNamesOnTheLeft) {
  Image red(40, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) red.at(x, y) = {1, 0, 0, 1};
  Image big(200, 100);  // shrunk to fit its tile
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) big.at(x, y) = {0, 0, 1, 1};
  const std::vector<SheetEntry> entries{{&red, "1"}, {nullptr, "2"}, {&big, "3"}};
  const Image sheet = contactSheet(entries, {64, 2, {"Chau", "Chau-Mua/1"}});

  const int header = labelWidth("Chau-Mua/1", 2) + 10;
  const int pitchY = 64 + labelHeight(2) + 10;
  EXPECT_EQ(sheet.width(), 10 + header + 2 * (64 + 10));
  EXPECT_EQ(sheet.height(), 10 + 2 * pitchY);
  const int x0 = 10 + header, y0 = 10;
  // The first picture sits in the middle of its tile; the empty tile shows the tile colour.
  EXPECT_FLOAT_EQ(sheet.at(x0 + 32, y0 + 32).r, 1);
  const tv::Color empty = sheet.at(x0 + 74 + 32, y0 + 32);
  EXPECT_NEAR(empty.g, 0.26f, 1e-3f);
  EXPECT_GT(empty.g, empty.r);
  // The large one fits inside its tile: its corners stay tile-coloured.
  const int y1 = y0 + pitchY;
  EXPECT_FLOAT_EQ(sheet.at(x0 + 32, y1 + 32).b, 1);
  EXPECT_LT(sheet.at(x0 + 32, y1 + 3).b, 0.5f);
  // Number labels under the tiles, folder names on the left of their rows.
  EXPECT_GT(inkIn(sheet, {x0, y0 + 64, x0 + 64, y0 + pitchY}), 10);
  EXPECT_GT(inkIn(sheet, {10, y1, x0, y1 + 64}), inkIn(sheet, {10, y0, x0, y0 + 64}));
  EXPECT_GT(inkIn(sheet, {10, y0, x0, y0 + 64}), 20);
}

TEST(LabelFont, DrawsKnownCharactersAndABoxForOthers) {
  EXPECT_EQ(labelWidth("", 2), 0);
  EXPECT_EQ(labelWidth("12", 1), 11);
  Image img(20, 8);
  drawLabel(img, 0, 0, "-", {1, 1, 1, 1}, 1);
  EXPECT_EQ(img.at(2, 3).a, 1);  // the bar of the minus
  EXPECT_EQ(img.at(2, 0).a, 0);
  drawLabel(img, 6, 0, "#", {1, 1, 1, 1}, 1);
  EXPECT_EQ(img.at(6, 0).a, 1);  // a hollow box
  EXPECT_EQ(img.at(8, 3).a, 0);
  drawLabel(img, 17, 5, "8", {1, 1, 1, 1}, 1);  // clipped at the picture's edge
}

}  // namespace
}  // namespace tarvik::art
