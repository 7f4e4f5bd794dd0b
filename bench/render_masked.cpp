// Masked composite of one 512 x 512 layer with a 256-pixel-wide mask (a layer's erase mask).
#include <benchmark/benchmark.h>

#include "platform/render/masked_composite.h"

namespace {

void BM_MaskedComposite512(benchmark::State& state) {
  tv::Texture2D picture(512, 512), mask(256, 256), out(512, 512);
  // Alpha is the low byte of x ^ y, so each row mixes clear, partial and opaque pixels: x = 300, y
  // = 5 gives 297 & 255 = 41.
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x)
      picture.setPixel32(x, y, {uint8_t(x), uint8_t(y), 90, uint8_t((x ^ y) & 255)});
  // Only the alpha varies, wrapping past 255: x = 40, y = 10 gives 310 & 255 = 54.
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) mask.setPixel32(x, y, {0, 0, 0, uint8_t((x * 7 + y * 3) & 255)});
  for (auto _ : state) {
    tv::compositeMasked(picture, mask, out);
    // Together these make the output count as read, so the compiler can't drop its writes.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // Counts output pixels, 262144 a pass, so the rate doesn't depend on the mask's size.
  state.SetItemsProcessed(state.iterations() * 512 * 512);
}
BENCHMARK(BM_MaskedComposite512)->Unit(benchmark::kMillisecond);

}  // namespace
