/*
 * Checks how a mask's alpha cuts into a picture's alpha, first through direct calls to
 * compositeMasked and then through MaskedTextureCache. The direct tests compare output pixels with
 * worked values or with the mask's own bilinear sampling. The cache tests edit a mask, call apply,
 * ask again under the same key, and look at the version or pixels that come back.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/masked_composite.h"

using namespace tv;

namespace {

TEST(MaskedComposite, OpacityTimesOneMinusMaskAlpha) {
  struct Case {
    uint8_t picture, mask, expected;
  } cases[] = {
      {255, 0, 255}, {255, 255, 0},   {255, 128, 127},  // 255 x (1 - 128/255) = 127
      {200, 0, 200}, {200, 128, 100},                   // 200 x 0.498 = 99.6
      {0, 0, 0},     {100, 255, 0},
  };
  for (const Case& k : cases) {
    Texture2D pic(1, 1), mask(1, 1), out(1, 1);
    pic.setPixel32(0, 0, {10, 20, 30, k.picture});
    // The mask's grey of 99 must leave no trace: the expected colour is the picture's own 10, 20,
    // 30.
    mask.setPixel32(0, 0, {99, 99, 99, k.mask});
    compositeMasked(pic, mask, out);
    EXPECT_EQ(out.getPixel32(0, 0), (Color32{10, 20, 30, k.expected}))
        << int(k.picture) << " " << int(k.mask);
  }
}

TEST(MaskedComposite, MaskIsSampledBilinearlyOverTheWholePicture) {
  // A 2-texel mask (clear, opaque) stretched over 4 picture pixels: the picture's texel
  // centres fall at mask positions -0.25, 0.25, 0.75 and 1.25.
  Texture2D pic(4, 1), mask(2, 1), out(4, 1);
  for (int x = 0; x < 4; ++x) pic.setPixel32(x, 0, {255, 255, 255, 255});
  // Texel 0 is never written, so the expected 255 at the left end relies on a new texture starting
  // with zero alpha.
  mask.setPixel32(1, 0, {0, 0, 0, 255});
  compositeMasked(pic, mask, out);
  // 255 x 0.75 = 191.25 gives 191 and 255 x 0.25 = 63.75 gives 64; the end positions lie past the
  // outer texel centres and take the edge texel's alpha.
  const uint8_t expected[] = {255, 191, 64, 0};  // 1 - {0, 0.25, 0.75, 1}
  for (int x = 0; x < 4; ++x) EXPECT_EQ(out.getPixel32(x, 0).a, expected[x]) << x;
}

TEST(MaskedComposite, AgreesWithTextureSamplingInBothDirections) {
  Texture2D pic(7, 5), mask(3, 4), out(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      pic.setPixel32(x, y, {uint8_t(x * 30), uint8_t(y * 40), 7, uint8_t(150 + x * 10)});
  // Alpha differs in every texel and peaks at (2 x 4 + 3) x 20 = 220, so it fits a byte and
  // swapped axes would show.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x) mask.setPixel32(x, y, {0, 0, 0, uint8_t((x * 4 + y) * 20)});
  compositeMasked(pic, mask, out);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      const float m = mask.sampleBilinear((x + 0.5f) / 7.0f, (y + 0.5f) / 5.0f).a;
      const Color32 p = pic.getPixel32(x, y);
      const Color32 o = out.getPixel32(x, y);
      EXPECT_EQ(o.a, toByte(p.a / 255.0f * (1.0f - m))) << x << "," << y;
      EXPECT_EQ(o.r, p.r);
      EXPECT_EQ(o.g, p.g);
    }
}

TEST(MaskedComposite, WrongOutputSizeIsRefused) {
  setLogQuiet(true);
  Texture2D pic(2, 2), mask(2, 2), out(3, 3);
  // A marker pixel: it must survive the refused call.
  out.setPixel32(0, 0, {1, 2, 3, 4});
  compositeMasked(pic, mask, out);
  EXPECT_EQ(out.getPixel32(0, 0), (Color32{1, 2, 3, 4}));
  setLogQuiet(false);
}

TEST(MaskedCache, RedoesOnlyWhenPictureOrMaskChanged) {
  auto pic = std::make_shared<Texture2D>(2, 2);
  for (int i = 0; i < 4; ++i) pic->setPixel32(i % 2, i / 2, {255, 255, 255, 255});
  auto mask = std::make_shared<Texture2D>(2, 2);
  MaskedTextureCache cache;
  TexturePtr a = cache.get(1, pic, mask);
  // The number is copied out now, so the later comparisons hold even if the cache hands back the
  // same texture object.
  const uint64_t v = a->version();
  mask->setPixel32(0, 0, {0, 0, 0, 255});
  // Not applied yet: the old composite stands.
  TexturePtr b = cache.get(1, pic, mask);
  EXPECT_EQ(b->version(), v);
  EXPECT_EQ(b->getPixel32(0, 0).a, 255);
  mask->apply();
  TexturePtr c = cache.get(1, pic, mask);
  EXPECT_GT(c->version(), v);
  EXPECT_EQ(c->getPixel32(0, 0).a, 0);
  // Another picture for the same drawer is composited afresh.
  auto other = std::make_shared<Texture2D>(4, 4);
  EXPECT_EQ(cache.get(1, other, mask)->width(), 4);
  // The entry was asked for since it was made, so the first call keeps it; with no get in between,
  // the second drops it.
  cache.dropUnused();
  EXPECT_EQ(cache.size(), 1u);
  cache.dropUnused();
  EXPECT_EQ(cache.size(), 0u);
}

TEST(MaskedCache, AStrokeOnTheMaskGivesTheSameCompositeAsAFreshOne) {
  // A picture larger than its mask, as layers have: every picture pixel reads a blend of mask
  // texels, so a changed texel reaches the pixels around it.
  auto pic = std::make_shared<Texture2D>(97, 61);
  for (int y = 0; y < pic->height(); ++y)
    for (int x = 0; x < pic->width(); ++x)
      pic->setPixel32(x, y,
                      {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7,
                       static_cast<uint8_t>(200 + (x + y) % 50)});
  auto mask = std::make_shared<Texture2D>(32, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 32; ++x) mask->setPixel32(x, y, {255, 255, 255, 0});
  MaskedTextureCache cache;
  // Fills the cache before any stroke, so each later get starts from an existing composite.
  cache.get(1, pic, mask);
  struct Stroke {
    int x0, y0, x1, y1;
    uint8_t alpha;
  } strokes[] = {{10, 5, 14, 8, 128}, {0, 0, 1, 1, 255}, {30, 18, 31, 19, 60}, {12, 6, 12, 6, 0}};
  for (const auto& st : strokes) {
    for (int y = st.y0; y <= st.y1; ++y)
      for (int x = st.x0; x <= st.x1; ++x) mask->setPixel32(x, y, {255, 255, 255, st.alpha});
    mask->apply();
    const TexturePtr updated = cache.get(1, pic, mask);
    Texture2D fresh(pic->width(), pic->height());
    compositeMasked(*pic, *mask, fresh);
    for (int y = 0; y < pic->height(); ++y)
      for (int x = 0; x < pic->width(); ++x)
        ASSERT_EQ(updated->getPixel32(x, y), fresh.getPixel32(x, y)) << x << "," << y;
  }
}

}  // namespace
