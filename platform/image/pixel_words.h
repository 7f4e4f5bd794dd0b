// The texture's pixels as the 32-bit words renderers and screens hold: 0xAARRGGBB, straight
// or premultiplied.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace tv {

// Straight 0xAARRGGBB (SDL's ARGB8888).
constexpr uint32_t argbWord(Color32 c) {
  return (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

// A channel scaled by an 8-bit factor, rounded: (channel * by) / 255.
constexpr uint32_t scaledChannel(uint32_t channel, uint32_t by) {
  return (channel * by + 127) / 255;
}

// Premultiplied 0xAARRGGBB (pixman's a8r8g8b8) of a straight colour.
constexpr uint32_t premultipliedArgbWord(Color32 c) {
  const uint32_t a = c.a;
  return (a << 24) | (scaledChannel(c.r, a) << 16) | (scaledChannel(c.g, a) << 8) |
         scaledChannel(c.b, a);
}

// The opaque colour of a drawn screen's 0x..RRGGBB word. What is on a screen is opaque: the
// alpha byte is only what blending left in the target, so it is not read.
constexpr Color32 opaqueFromRgbWord(uint32_t p) {
  return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
          255};
}

}  // namespace tv
