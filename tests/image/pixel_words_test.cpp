#include "platform/image/pixel_words.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace tv;

namespace {

TEST(PixelWords, StraightAndPremultipliedWords) {
  struct Case {
    Color32 c;
    uint32_t straight, premultiplied;
  } cases[] = {
      {{255, 255, 255, 255}, 0xffffffffu, 0xffffffffu},
      {{200, 100, 50, 255}, 0xffc86432u, 0xffc86432u},
      // Channels scaled by alpha / 255, rounded to the nearest.
      {{255, 128, 0, 128}, 0x80ff8000u, 0x80804000u},
      {{1, 2, 3, 4}, 0x04010203u, 0x04000000u},
      // A clear pixel keeps no colour once premultiplied.
      {{10, 20, 30, 0}, 0x000a141eu, 0x00000000u},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(argbWord(k.c), k.straight) << std::hex << k.straight;
    EXPECT_EQ(premultipliedArgbWord(k.c), k.premultiplied) << std::hex << k.straight;
  }
}

TEST(PixelWords, ScreenWordsReadAsOpaque) {
  EXPECT_EQ(opaqueFromRgbWord(0x12345678u), (Color32{0x34, 0x56, 0x78, 255}));
  // The alpha byte is whatever blending left in the target: it never shows.
  EXPECT_EQ(opaqueFromRgbWord(0x00345678u), (Color32{0x34, 0x56, 0x78, 255}));
  const Color32 c{9, 180, 255, 255};
  EXPECT_EQ(opaqueFromRgbWord(argbWord(c)), c);
}

TEST(PixelWords, ChannelScaling) {
  EXPECT_EQ(scaledChannel(255, 77), 77u);
  EXPECT_EQ(scaledChannel(77, 255), 77u);
  EXPECT_EQ(scaledChannel(128, 128), 64u);
  EXPECT_EQ(scaledChannel(0, 255), 0u);
}

}  // namespace
