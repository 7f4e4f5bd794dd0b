// One 300 x 300 cut-out turned by 17 or by 80 degrees (its rows then run
// nearly down the target's columns) drawn OVER a 512 x 512 target on one thread: through pixman's
// bilinear affine composite (the anchor) and through our own sampler each way it can take
// (portable, SSE2, AVX2, AVX-512), plain and at half opacity. Each reports the picture's pixels
// drawn a second.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/render/bilinear_affine.h"
#include "platform/render/pixman_transform.h"

namespace {

constexpr int kSide = 300, kTarget = 512;

struct Turned {
  std::vector<uint32_t> texels, target;
  tv::Affine2 toTexel;
  tv::PixelRect area{0, 0, kTarget, kTarget};
  int64_t pixels = 0;  // target pixels the picture covers

  explicit Turned(double degrees)
      : texels(static_cast<size_t>(kSide) * kSide), target(kTarget * kTarget, 0xff336699u) {
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const int dx = x - kSide / 2, dy = y - kSide / 2;
        const bool inside = dx * dx + dy * dy < 140 * 140;
        texels[static_cast<size_t>(y) * kSide + x] =
            inside ? 0xff000000u | static_cast<uint32_t>(x << 16 | y << 8 | 120) : 0;
      }
    const double a = degrees * 3.14159265358979 / 180.0, c = std::cos(a), s = std::sin(a);
    tv::Affine2 toTarget{c, -s, s, c, 0, 0};
    toTarget.e = kTarget / 2.0 - (c * kSide / 2.0 - s * kSide / 2.0);
    toTarget.f = kTarget / 2.0 - (s * kSide / 2.0 + c * kSide / 2.0);
    toTexel = *toTarget.inverse();
    pixels = static_cast<int64_t>(kSide) * kSide;
  }
};

void report(benchmark::State& state, const Turned& t) {
  state.counters["pixels_per_second"] =
      benchmark::Counter(static_cast<double>(t.pixels) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// range(0): the opacity; range(1): the turn in degrees.
void BM_TurnedPixman(benchmark::State& state) {
  Turned t(static_cast<double>(state.range(1)));
  struct Unref {
    void operator()(pixman_image_t* i) const { pixman_image_unref(i); }
  };
  using Image = std::unique_ptr<pixman_image_t, Unref>;
  const Image src(
      pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, t.texels.data(), kSide * 4));
  const Image dst(
      pixman_image_create_bits(PIXMAN_x8r8g8b8, kTarget, kTarget, t.target.data(), kTarget * 4));
  tv::setPixmanTransform(src.get(), t.toTexel);
  pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  const auto alpha = static_cast<uint16_t>(state.range(0) * 257);
  const pixman_color_t opacity{alpha, alpha, alpha, alpha};
  const Image mask(state.range(0) < 255 ? pixman_image_create_solid_fill(&opacity) : nullptr);
  for (auto _ : state) {
    pixman_image_composite32(PIXMAN_OP_OVER, src.get(), mask.get(), dst.get(), 0, 0, 0, 0, 0, 0,
                             kTarget, kTarget);
    benchmark::ClobberMemory();
  }
  report(state, t);
}
BENCHMARK(BM_TurnedPixman)->ArgNames({"opacity", "degrees"})->ArgsProduct({{255, 128}, {17, 80}});

// range(2): the way of sampling (SamplerPath), skipped where the processor
// lacks it.
void BM_TurnedOwnSampler(benchmark::State& state) {
  const auto path = static_cast<tv::SamplerPath>(state.range(2));
  const auto paths = tv::samplerPaths();
  if (std::find(paths.begin(), paths.end(), path) == paths.end())
    return state.SkipWithError("not on this processor");
  Turned t(static_cast<double>(state.range(1)));
  const tv::TexelRows rows{t.texels.data(), kSide, kSide, kSide};
  for (auto _ : state) {
    tv::drawBilinearAffine(rows, t.toTexel, static_cast<uint8_t>(state.range(0)), t.target.data(),
                           kTarget, t.area, path);
    benchmark::ClobberMemory();
  }
  report(state, t);
}
BENCHMARK(BM_TurnedOwnSampler)
    ->ArgNames({"opacity", "degrees", "path"})
    ->ArgsProduct(
        {{255, 128},
         {17, 80},
         {static_cast<int>(tv::SamplerPath::portable), static_cast<int>(tv::SamplerPath::sse2),
          static_cast<int>(tv::SamplerPath::avx2), static_cast<int>(tv::SamplerPath::avx512)}});

}  // namespace
