#include "platform/image/area_resize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace tv;

namespace {

// Rows of r, g, b, a bytes, top row first, resized into rows of Color32 in the same order.
std::vector<Color32> resizeBytes(const std::vector<uint8_t>& rgba, int w, int h, int ow, int oh) {
  std::vector<Color32> out(static_cast<size_t>(ow) * static_cast<size_t>(oh));
  AreaResizer<StraightRgba8> r(w, h, ow, oh, out.data(), ow);
  for (int y = 0; y < h; ++y) r.addRow(rgba.data() + static_cast<size_t>(y) * w * 4);
  return out;
}

std::vector<uint8_t> repeated(Color32 c, int n) {
  std::vector<uint8_t> out;
  for (int i = 0; i < n; ++i) out.insert(out.end(), {c.r, c.g, c.b, c.a});
  return out;
}

TEST(AreaResize, ShrinksToTheMeanOfTheAreaEachPixelCovers) {
  struct Case {
    std::string what;
    int w, h, ow, oh;
    std::vector<uint8_t> in;
    std::vector<Color32> want;
  } cases[] = {
      {"a plain colour stays exact",
       3,
       2,
       2,
       1,
       repeated({10, 200, 30, 255}, 6),
       {{10, 200, 30, 255}, {10, 200, 30, 255}}},
      {"two pixels into one", 2, 1, 1, 1, {0, 0, 0, 255, 100, 50, 200, 255}, {{50, 25, 100, 255}}},
      {"a clear pixel lends no colour",
       2,
       1,
       1,
       1,
       {255, 0, 0, 255, 0, 255, 0, 0},
       {{255, 0, 0, 128}}},
      {"colour weighed by alpha", 2, 1, 1, 1, {200, 0, 0, 255, 0, 0, 200, 85}, {{150, 0, 50, 170}}},
      // Three into two: each output pixel takes one whole source pixel and half of the middle.
      {"across, in thirds",
       3,
       1,
       2,
       1,
       {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255},
       {{30, 30, 30, 255}, {150, 150, 150, 255}}},
      {"down, in thirds",
       1,
       3,
       1,
       2,
       {0, 0, 0, 255, 90, 90, 90, 255, 180, 180, 180, 255},
       {{30, 30, 30, 255}, {150, 150, 150, 255}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resizeBytes(c.in, c.w, c.h, c.ow, c.oh), c.want) << c.what;
  }
}

TEST(AreaResize, EnlargesLinearlyBetweenPixelCentres) {
  // Premultiplied colours: clear, then opaque white.
  const std::vector<Color> in = {{0, 0, 0, 0}, {1, 1, 1, 1}};
  std::vector<Color> out(4);
  AreaResizer<PremultipliedColors> r(2, 1, 4, 1, out.data(), 4);
  r.addRow(in.data());
  // Output centres at 0.25, 0.75, 1.25, 1.75 source pixels; outside the outer source centres
  // the edge pixel holds.
  const float want[] = {0.0f, 0.25f, 0.75f, 1.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(out[i].a, want[i], 1e-6f) << i;
    EXPECT_NEAR(out[i].r, want[i], 1e-6f) << i;
  }
}

TEST(AreaResize, WritesRowsBottomUpThroughANegativeStride) {
  // A texture stores its bottom row first: the first (top) source row lands last in memory.
  const std::vector<uint8_t> in = {0,   0,   0,   255, 0,   0,   0,   255,
                                   200, 200, 200, 255, 200, 200, 200, 255};
  std::vector<Color32> out(2);
  AreaResizer<StraightRgba8> r(1, 4, 1, 2, out.data() + 1, -1);
  for (int y = 0; y < 4; ++y) r.addRow(in.data() + y * 4);
  EXPECT_EQ(out[0], (Color32{200, 200, 200, 255}));
  EXPECT_EQ(out[1], (Color32{0, 0, 0, 255}));
}

TEST(AreaResize, TakesOnlyTheRowsItWasMadeFor) {
  const std::vector<uint8_t> row = repeated({1, 2, 3, 255}, 4);
  std::vector<Color32> out(4, Color32{9, 9, 9, 9});
  AreaResizer<StraightRgba8> r(4, 2, 2, 2, out.data(), 2);
  for (int y = 0; y < 5; ++y) r.addRow(row.data());
  EXPECT_EQ(r.rowsAdded(), 2);
  EXPECT_EQ(out, std::vector<Color32>(4, Color32{1, 2, 3, 255}));
  // A side below one, or nowhere to write, makes a resizer that takes nothing.
  struct Bad {
    int w, h, ow, oh;
    bool output;
  } bad[] = {{0, 2, 1, 1, true}, {4, 2, 0, 1, true}, {4, 2, 2, -1, true}, {4, 2, 2, 2, false}};
  for (const Bad& b : bad) {
    AreaResizer<StraightRgba8> none(b.w, b.h, b.ow, b.oh, b.output ? out.data() : nullptr, 2);
    none.addRow(row.data());
    EXPECT_EQ(none.rowsAdded(), 0) << b.w << "x" << b.h << " to " << b.ow << "x" << b.oh;
  }
  EXPECT_EQ(out, std::vector<Color32>(4, Color32{1, 2, 3, 255}));
}

// The exact mean, in doubles, of the source area under output pixel (ox, oy) of an opaque
// picture of one channel.
double areaMean(const std::vector<uint8_t>& v, int w, int h, int ow, int oh, int ox, int oy) {
  const double rx = static_cast<double>(w) / ow, ry = static_cast<double>(h) / oh;
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    const double cy = std::min(y + 1.0, (oy + 1) * ry) - std::max<double>(y, oy * ry);
    if (cy <= 0) continue;
    for (int x = 0; x < w; ++x) {
      const double cx = std::min(x + 1.0, (ox + 1) * rx) - std::max<double>(x, ox * rx);
      if (cx > 0) sum += cx * cy * v[static_cast<size_t>(y) * w + x];
    }
  }
  return sum / (rx * ry);
}

TEST(AreaResize, MatchesTheExactAreaMeanAtAnyRatio) {
  struct Size {
    int w, h, ow, oh;
  } sizes[] = {{1000, 7, 3, 2},  {7, 1000, 2, 3},  {301, 203, 300, 202},
               {97, 89, 13, 61}, {640, 480, 1, 1}, {5, 5, 5, 5}};
  std::mt19937 rng(5);
  for (const Size& s : sizes) {
    std::vector<uint8_t> grey(static_cast<size_t>(s.w) * s.h);
    for (uint8_t& g : grey) g = static_cast<uint8_t>(rng() % 256);
    std::vector<uint8_t> rgba;
    for (uint8_t g : grey) rgba.insert(rgba.end(), {g, g, g, 255});
    const std::vector<Color32> out = resizeBytes(rgba, s.w, s.h, s.ow, s.oh);
    for (int oy = 0; oy < s.oh; ++oy) {
      for (int ox = 0; ox < s.ow; ++ox) {
        const Color32 got = out[static_cast<size_t>(oy) * s.ow + ox];
        ASSERT_NEAR(got.r, areaMean(grey, s.w, s.h, s.ow, s.oh, ox, oy), 0.5 + 1e-3)
            << s.w << "x" << s.h << " to " << s.ow << "x" << s.oh << " at " << ox << "," << oy;
        ASSERT_EQ(got.a, 255);
      }
    }
  }
}

}  // namespace
