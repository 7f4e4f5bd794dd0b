// Which commands a frame draws and which it takes from its kept layers, frame after frame.
#include "platform/render/frame_cache.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace tv;

namespace {

constexpr PixelRect kScreen{0, 0, 200, 200};

// A frame of squares, one per owner 1..offsets.size(), owner k at x offsets[k - 1].
DrawList frame(const std::vector<float>& offsets, Color32 clear = {0, 0, 0, 255}) {
  DrawList list;
  list.addClear(kScreen, clear, 100);
  for (size_t k = 0; k < offsets.size(); ++k) {
    const float x = offsets[k], y = 10.0f * static_cast<float>(k);
    const std::array<DrawVertex, 4> q{DrawVertex{{x, y + 8}, {}}, DrawVertex{{x, y}, {}},
                                      DrawVertex{{x + 8, y}, {}}, DrawVertex{{x + 8, y + 8}, {}}};
    list.addQuads(DrawKind::shape, kScreen, {255, 0, 0, 255}, nullptr, q.data(), 4,
                  static_cast<int64_t>(k + 1));
  }
  return list;
}

TEST(FrameCache, AStillFrameComesWholeFromTheUnderLayerOnceItHasStayedTheSame) {
  FrameCache cache;
  const DrawList f = frame({0, 0, 0});
  for (int i = 0; i < FrameCache::kStillFrames; ++i) {
    const FrameCache::Plan p = cache.plan(f);
    EXPECT_EQ(p.liveBegin, 0u) << "frame " << i;
    EXPECT_EQ(p.liveEnd, f.size()) << "frame " << i;
  }
  FrameCache::Plan p = cache.plan(f);
  EXPECT_EQ(p.liveBegin, f.size());
  EXPECT_TRUE(p.drawUnder);
  EXPECT_EQ(p.underFrom, 0u);
  p = cache.plan(f);
  EXPECT_EQ(p.liveBegin, f.size());
  EXPECT_FALSE(p.drawUnder) << "kept";
  EXPECT_FALSE(p.drawOver);
}

TEST(FrameCache, WhatMovesIsDrawnBetweenTheLayersThatKeepWhatIsUnderAndOverIt) {
  FrameCache cache;
  for (int i = 0; i <= FrameCache::kStillFrames; ++i) cache.plan(frame({0, 0, 0, 0}));
  // Owner 2 (command 2) moves every frame from now on.
  FrameCache::Plan p = cache.plan(frame({0, 1, 0, 0}));
  EXPECT_EQ(p.liveBegin, 2u);
  EXPECT_EQ(p.liveEnd, 3u);
  EXPECT_TRUE(p.drawUnder) << "it held the moving square too";
  EXPECT_EQ(p.underFrom, 0u);
  EXPECT_TRUE(p.drawOver);
  for (float x = 2; x < 6; ++x) {
    p = cache.plan(frame({0, x, 0, 0}));
    EXPECT_EQ(p.liveBegin, 2u);
    EXPECT_EQ(p.liveEnd, 3u);
    EXPECT_FALSE(p.drawUnder);
    EXPECT_FALSE(p.drawOver);
  }
  // It stops: once still, the under layer gets what was over it added, not drawn anew.
  for (int i = 0; i < FrameCache::kStillFrames; ++i) cache.plan(frame({0, 6, 0, 0}));
  p = cache.plan(frame({0, 6, 0, 0}));
  EXPECT_EQ(p.liveBegin, 5u);
  EXPECT_TRUE(p.drawUnder);
  EXPECT_EQ(p.underFrom, 2u);
  // A square under the moving one changes: the under layer is drawn anew.
  p = cache.plan(frame({3, 6, 0, 0}));
  EXPECT_EQ(p.liveBegin, 1u);
  EXPECT_TRUE(p.drawUnder);
  EXPECT_EQ(p.underFrom, 0u);
}

TEST(FrameCache, ATranslucentClearOverWhatMovesIsDrawnWithIt) {
  FrameCache cache;
  auto make = [](float x) {
    DrawList l = frame({0, x, 0});
    l.addClear({50, 50, 100, 100}, {0, 0, 255, 128}, 200);
    l.append(frame({0, 0, 0, 0}), 4);
    return l;
  };
  for (int i = 0; i <= FrameCache::kStillFrames; ++i) cache.plan(make(0));
  const FrameCache::Plan p = cache.plan(make(1));
  EXPECT_EQ(p.liveBegin, 2u);
  EXPECT_EQ(p.liveEnd, 5u) << "through the clear";
}

TEST(FrameCache, ForgottenLayersAreDrawnAnew) {
  FrameCache cache;
  const DrawList f = frame({0, 0});
  for (int i = 0; i <= FrameCache::kStillFrames + 1; ++i) cache.plan(f);
  cache.forget();
  const FrameCache::Plan p = cache.plan(f);
  EXPECT_TRUE(p.drawUnder);
  EXPECT_EQ(p.underFrom, 0u);
}

}  // namespace
