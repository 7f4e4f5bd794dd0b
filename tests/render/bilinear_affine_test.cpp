// Turned pictures drawn by our own bilinear sampler land exactly where, and as,
// pixman's bilinear affine composite puts them: the same pixels, bit for bit,
// at any turn, scale, mirroring, opacity, clip and picture shape, over opaque
// and translucent targets, whichever way of sampling the processor takes.
#include "platform/render/bilinear_affine.h"

#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/pixman_transform.h"

using namespace tv;

namespace {

constexpr int kTarget = 160;

struct Unref {
  void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
};
using Image = std::unique_ptr<pixman_image_t, Unref>;

// Premultiplied texels: a third clear, a third opaque, the rest translucent,
// scattered.
std::vector<uint32_t> texels(int w, int h, uint32_t seed) {
  std::vector<uint32_t> out(static_cast<size_t>(w) * static_cast<size_t>(h));
  uint32_t s = seed;
  auto next = [&] {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
  };
  for (uint32_t& t : out) {
    const uint32_t kind = next() % 3;
    const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : next() % 256;
    auto ch = [&] { return a == 0 ? 0u : next() % (a + 1); };
    t = a << 24 | ch() << 16 | ch() << 8 | ch();
  }
  return out;
}

// Premultiplied texels of a cut-out: an opaque disc, translucent at its rim, clear beyond.
std::vector<uint32_t> cutOutTexels(int w, int h, uint32_t seed) {
  std::vector<uint32_t> out = texels(w, h, seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      const double r = 2 * std::sqrt(dx * dx + dy * dy);
      uint32_t& t = out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      if (r > 0.9)
        t = 0;
      else if (r < 0.8)
        t |= 0xff000000u;
      else if (t == 0)
        t = 0x40201008u;
    }
  return out;
}

// Texels to target: centred on (cx, cy), scaled, then turned by degrees.
Affine2 placed(int w, int h, double degrees, double sx, double sy, double cx, double cy) {
  const double r = degrees * 3.14159265358979 / 180.0, c = std::cos(r), s = std::sin(r);
  Affine2 m{c * sx, -s * sy, s * sx, c * sy, 0, 0};
  m.e = cx - (m.a * w / 2.0 + m.b * h / 2.0);
  m.f = cy - (m.c * w / 2.0 + m.d * h / 2.0);
  return m;
}

struct Case {
  std::string what;
  int width, height;
  double degrees, sx, sy;
  uint8_t opacity = 255;
  bool translucentTarget = false;
  PixelRect area{0, 0, kTarget, kTarget};
  double cx = kTarget / 2.0, cy = kTarget / 2.0;
  // Drawn from the texels [0, width) x [0, height) of a picture this much wider
  // and taller, whose texels around them must not show.
  int margin = 0;
  // A cut-out (a disc, clear around it, translucent at its rim) rather than scattered texels:
  // whole runs of clear and of opaque samples.
  bool cutOut = false;
};

// The target before drawing: opaque, or translucent premultiplied pixels.
std::vector<uint32_t> background(bool translucent) {
  std::vector<uint32_t> out(kTarget * kTarget);
  for (size_t i = 0; i < out.size(); ++i) {
    const auto v = static_cast<uint32_t>(i * 37 % 200);
    out[i] = translucent ? (v << 24 | (v / 2) << 16 | (v / 3) << 8 | (v / 4))
                         : 0xff000000u | v << 16 | (255 - v) << 8 | 90;
  }
  return out;
}

void pixmanDraw(const Case& k, const std::vector<uint32_t>& picture, int stride,
                const uint32_t* first, const Affine2& toTexel, std::vector<uint32_t>& target) {
  const Image src(pixman_image_create_bits(PIXMAN_a8r8g8b8, k.width, k.height,
                                           const_cast<uint32_t*>(first), stride * 4));
  const Image dst(pixman_image_create_bits(k.translucentTarget ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8,
                                           kTarget, kTarget, target.data(), kTarget * 4));
  ASSERT_TRUE(src && dst && !picture.empty());
  ASSERT_TRUE(setPixmanTransform(src.get(), toTexel));
  pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  const auto a = static_cast<uint16_t>(k.opacity * 257);
  const pixman_color_t opacity{a, a, a, a};
  const Image mask(k.opacity < 255 ? pixman_image_create_solid_fill(&opacity) : nullptr);
  const PixelRect& r = k.area;
  pixman_image_composite32(PIXMAN_OP_OVER, src.get(), mask.get(), dst.get(), r.x0, r.y0, 0, 0, r.x0,
                           r.y0, r.width(), r.height());
}

TEST(BilinearAffine, TurnedPicturesMatchPixmansBilinearCompositeBitForBit) {
  const Case cases[] = {
      {"a cut-out turned a little", 60, 50, 17, 1, 1},
      {"turned by 45 degrees, magnified", 40, 30, 45, 1.9, 1.9},
      {"shrunk and turned past half a turn", 120, 90, 200, 0.3, 0.35},
      {"mirrored and turned", 50, 40, 30, -1, 1},
      {"nearly upright", 50, 40, 0.001, 1.25, 1.25},
      {"a quarter turn and a bit", 33, 47, 90.3, 1, 1.5},
      {"at half opacity over a translucent target", 64, 48, 123, 1.2, 0.8, 128, true},
      {"faint over an opaque target", 64, 48, -61, 1, 1, 3},
      {"cut by a clip", 70, 70, 33, 1.5, 1.5, 255, false, {30, 41, 101, 97}},
      {"partly off the target",
       80,
       60,
       12,
       1.8,
       1.8,
       255,
       false,
       {0, 0, kTarget, kTarget},
       20,
       150},
      {"one texel", 1, 1, 30, 9, 9},
      {"a row of two texels", 2, 1, 75, 20, 20},
      {"a column of texels", 1, 7, 10, 6, 6},
      {"a part of a larger picture",
       30,
       20,
       28,
       2,
       2,
       255,
       false,
       {0, 0, kTarget, kTarget},
       kTarget / 2.0,
       kTarget / 2.0,
       5},
      {.what = "a cut-out turned nearly a quarter",
       .width = 150,
       .height = 140,
       .degrees = 80,
       .sx = 1,
       .sy = 1,
       .cutOut = true},
      {.what = "a cut-out at half opacity over a translucent target",
       .width = 120,
       .height = 150,
       .degrees = -20,
       .sx = 1.1,
       .sy = 0.9,
       .opacity = 128,
       .translucentTarget = true,
       .cutOut = true},
  };
  uint32_t seed = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const int stride = k.width + 2 * k.margin;
    std::vector<uint32_t> picture = k.cutOut ? cutOutTexels(stride, k.height + 2 * k.margin, seed++)
                                             : texels(stride, k.height + 2 * k.margin, seed++);
    if (k.margin > 0)
      for (int y = 0; y < k.height + 2 * k.margin; ++y)
        for (int x = 0; x < stride; ++x)
          if (x < k.margin || x >= k.margin + k.width || y < k.margin || y >= k.margin + k.height)
            picture[static_cast<size_t>(y) * stride + x] = 0xffffffffu;
    const uint32_t* first = picture.data() + static_cast<ptrdiff_t>(k.margin) * stride + k.margin;
    const auto toTexel = placed(k.width, k.height, k.degrees, k.sx, k.sy, k.cx, k.cy).inverse();
    ASSERT_TRUE(toTexel);

    std::vector<uint32_t> expected = background(k.translucentTarget);
    pixmanDraw(k, picture, stride, first, *toTexel, expected);
    const std::vector<uint32_t> before = background(k.translucentTarget);
    for (const SamplerPath path : samplerPaths()) {
      SCOPED_TRACE(static_cast<int>(path));
      std::vector<uint32_t> drawn = before;
      ASSERT_TRUE(drawBilinearAffine({first, k.width, k.height, stride}, *toTexel, k.opacity,
                                     drawn.data(), kTarget, k.area, path));
      int differing = 0, changed = 0;
      for (size_t i = 0; i < drawn.size(); ++i) {
        differing += drawn[i] != expected[i];
        changed += drawn[i] != before[i];
      }
      EXPECT_EQ(differing, 0);
      // The case drew something (a clear picture would match trivially).
      EXPECT_GT(changed, 0);
    }
  }
}

TEST(BilinearAffine, AMapBeyondFixedPointIsRefusedAndDrawsNothing) {
  const std::vector<uint32_t> picture = texels(8, 8, 7);
  std::vector<uint32_t> target = background(false);
  const std::vector<uint32_t> before = target;
  const auto toTexel = placed(8, 8, 30, 1e-5, 1e-5, 80, 80).inverse();
  ASSERT_TRUE(toTexel);
  EXPECT_FALSE(drawBilinearAffine({picture.data(), 8, 8, 8}, *toTexel, 255, target.data(), kTarget,
                                  {0, 0, kTarget, kTarget}));
  EXPECT_EQ(target, before);
}

}  // namespace
