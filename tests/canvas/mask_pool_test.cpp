// The history's mask copies: the streamed block copy, and reuse of freed masks.
#include "canvas/mask_pool.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "canvas/stream_copy.h"
#include "canvas_world.h"

namespace tarvik::testing {
namespace {

// Offsets 0 to 16 put the destination at every position relative to a 16-byte boundary, while the
// source starts 3 bytes in. The sizes sit on and next to 16, 64 and 128, where a block copy hands
// over to its tail.
TEST(StreamCopy, CopiesEveryByteWhateverTheSizeAndAlignment) {
  std::vector<unsigned char> src(1200), dst(1300);
  // The values wrap modulo 256. For the listed sizes the source byte just after the copied range
  // is not 0xEE, so copying one byte too many is noticed: for 1100 it is 1103 mod 256 = 79.
  std::iota(src.begin(), src.end(), 0);
  const size_t sizes[] = {0, 1, 15, 16, 63, 64, 65, 127, 128, 1000, 1100};
  for (size_t offset = 0; offset < 17; ++offset) {
    for (size_t n : sizes) {
      std::fill(dst.begin(), dst.end(), 0xEE);
      streamCopy(dst.data() + offset, src.data() + 3, n);
      for (size_t i = 0; i < n; ++i) ASSERT_EQ(dst[offset + i], src[3 + i]) << n << " @" << offset;
      ASSERT_EQ(dst[offset + n], 0xEE) << "wrote past the end: " << n << " @" << offset;
      if (offset > 0) {
        ASSERT_EQ(dst[offset - 1], 0xEE) << "wrote before the start";
      }
    }
  }
}

// Alpha rises by one per column, so a shifted copy or leftover pixels compare unequal. mask(8, 8,
// 100) runs from 100 to 107.
tv::TexturePtr mask(int w, int h, uint8_t alpha) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      t->setPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(alpha + x)});
  return t;
}

TEST(MaskPool, ReusesOnlyMasksNobodyHolds) {
  MaskPool pool;
  tv::TexturePtr held = mask(8, 8, 0);
  // Raw addresses identify the textures later without adding a reference, which would itself keep
  // the pool from taking them.
  const tv::Texture2D* heldAddress = held.get();
  pool.recycle(held);  // still held here: not taken
  EXPECT_EQ(pool.bytes(), 0u);

  tv::TexturePtr freed = mask(8, 8, 0);
  const tv::Texture2D* freedAddress = freed.get();
  // Moving gives up the only reference, so this mask is taken where the held one was refused.
  pool.recycle(std::move(freed));
  EXPECT_EQ(pool.bytes(), 8u * 8u * 4u);

  const tv::TexturePtr source = mask(8, 8, 100);
  const uint64_t before = source->version();
  const tv::TexturePtr copy = pool.snapshot(*source, false);
  EXPECT_EQ(copy.get(), freedAddress);
  EXPECT_NE(copy.get(), heldAddress);
  // The reused mask held alphas 0 to 7 and the source 100 to 107, so equality shows that the old
  // pixels were overwritten.
  EXPECT_EQ(copy->getPixels32(), source->getPixels32());
  EXPECT_EQ(source->version(), before);
  EXPECT_EQ(pool.bytes(), 0u);
  // Nothing of that size left: a fresh copy.
  const tv::TexturePtr fresh = pool.snapshot(*source, false);
  EXPECT_NE(fresh, copy);
  EXPECT_EQ(fresh->getPixels32(), source->getPixels32());
  // Copied past the cache into a reused mask, the pixels are the same.
  const tv::TexturePtr big = mask(64, 64, 7);
  const uint64_t stampBefore = big->writeStamp();
  pool.recycle(mask(64, 64, 0));
  EXPECT_GT(pool.bytes(), 0u);
  const tv::TexturePtr streamed = pool.snapshot(*big, true);
  EXPECT_EQ(streamed->getPixels32(), big->getPixels32());
  EXPECT_EQ(big->writeStamp(), stampBefore);
  EXPECT_EQ(pool.bytes(), 0u);
}

// Another format, mipmaps and null are each refused without changing the count. Of the three large
// masks two fit, 33554432 bytes in all, and the third is dropped.
TEST(MaskPool, TakesOnlyMasksOfTheRightKindAndWithinItsBudget) {
  MaskPool pool;
  pool.recycle(std::make_shared<tv::Texture2D>(4, 4, tv::TextureFormat::RGB24));
  pool.recycle(std::make_shared<tv::Texture2D>(4, 4, tv::TextureFormat::RGBA32, true));
  pool.recycle(nullptr);
  EXPECT_EQ(pool.bytes(), 0u);
  const int side = 2048;  // 16 MB each
  pool.recycle(std::make_shared<tv::Texture2D>(side, side));
  pool.recycle(std::make_shared<tv::Texture2D>(side, side));
  pool.recycle(std::make_shared<tv::Texture2D>(side, side));
  EXPECT_LE(pool.bytes(), MaskPool::kBudget);
  EXPECT_EQ(pool.bytes(), 2u * side * side * 4u);
}

// The clear pixels of the earlier step must go into another texture, because writing them into the
// held one would change it under its other owner.
TEST_F(CanvasTest, UndoNeverRewritesAMaskSomeoneStillHolds) {
  tv::GameObject* layer = canvas->layer(100, 100);  // a clear mask recorded
  const tv::TexturePtr held = layer->getComponent<Image>()->mask();
  held->setPixel32(7, 7, {255, 255, 255, 255});
  held->apply();
  canvas->manager->SaveStep();
  canvas->manager->UnDo();
  // The eraser (say) still holds the old mask: it keeps its pixels, the layer gets another.
  EXPECT_EQ(held->getPixel32(7, 7).a, 255);
  tv::GameObject* restored = canvas->control->ItemControl();
  ASSERT_NE(restored, nullptr);
  EXPECT_NE(restored->getComponent<Image>()->mask(), held);
  EXPECT_EQ(restored->getComponent<Image>()->mask()->getPixel32(7, 7).a, 0);
}

TEST_F(CanvasTest, RestoredMaskIsANewVersionForTheDrawers) {
  tv::GameObject* layer = canvas->layer(100, 100);
  layer->getComponent<Image>()->mask()->setPixel32(1, 1, {255, 255, 255, 255});
  canvas->manager->SaveStep();
  // The second save repeats the painted state, so the undo lands on a step with the same pixels
  // and only the texture's identity or version can differ.
  canvas->manager->SaveStep();
  // A plain pointer is kept so that the test does not hold the mask and thereby rule out its
  // reuse.
  const tv::Texture2D* before = layer->getComponent<Image>()->mask().get();
  const uint64_t version = layer->getComponent<Image>()->mask()->version();
  canvas->manager->UnDo();
  const tv::TexturePtr after = canvas->control->ItemControl()->getComponent<Image>()->mask();
  // A drawer that remembers address and version notices either change. The same address with an
  // unchanged version would look like nothing had happened.
  EXPECT_TRUE(after.get() != before || after->version() > version);
  EXPECT_EQ(after->getPixel32(1, 1).a, 255);
}

}  // namespace
}  // namespace tarvik::testing
