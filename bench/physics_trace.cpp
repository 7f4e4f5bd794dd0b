// Tracing the outline of a library-sized sprite, as every new layer does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/colliders.h"

namespace {

// 512 x 512 with three islands (a disc, a ring, a rounded slab), soft 2-pixel edges.
tv::SpritePtr threeIslands() {
  auto tex = std::make_shared<tv::Texture2D>(512, 512);
  // Distances are negative inside a shape. Coverage is 1 from one pixel inside, 0.5 on the edge
  // and 0 from one pixel outside.
  auto coverage = [](float signedDist) { return std::clamp(0.5f - signedDist / 2.0f, 0.0f, 1.0f); };
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float disc = std::hypot(fx - 130, fy - 380) - 100;
      // Taking the distance from a circle of radius 80 and subtracting 35 leaves a band between
      // radii 45 and 115.
      const float ring = std::fabs(std::hypot(fx - 370, fy - 360) - 80) - 35;
      // Half extents come to 210 by 70 around (256, 110).
      const float slab = std::max(std::fabs(fx - 256) - 200, std::fabs(fy - 110) - 60) - 10;
      // The largest coverage wins, which unites the shapes; they lie apart, so they stay separate
      // islands.
      const float a = std::max({coverage(disc), coverage(ring), coverage(slab)});
      tex->setPixel32(x, y, {120, 90, 60, static_cast<uint8_t>(a * 255.0f + 0.5f)});
    }
  return tv::Sprite::fromTexture(tex, 100);
}

void BM_TraceSpriteOutline512(benchmark::State& state) {
  const tv::SpritePtr sprite = threeIslands();
  size_t paths = 0, points = 0;
  for (auto _ : state) {
    auto out = tv::traceSpriteOutline(*sprite);
    paths = out.size();
    // Reset in each pass, so the counter gives the points of one trace, not a running total.
    points = 0;
    for (const auto& p : out) points += p.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["paths"] = static_cast<double>(paths);
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_TraceSpriteOutline512)->Unit(benchmark::kMillisecond);

}  // namespace
