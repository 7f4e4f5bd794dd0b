// The area resize on a 12-megapixel photo (4000 x 3000 RGBA bytes, shrunk to 1024 x 768 as
// a decoder hands it over) and on a painted picture (2048 x 2048 premultiplied colours,
// halved as the art generator does), each beside a plain copy of the same source rows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/image/area_resize.h"

namespace {

// Measures area resizing against memory copying on two generated sources, one of bytes and one of
// float colours. Each source is built on first use by a function-local static and then shared by
// the resize and its copy, so both read the same data. The resize loops construct a resizer over
// an output buffer allocated beforehand and feed it the source rows from first to last. Rates are
// given in source bytes, which makes a resize and its copy directly comparable.
constexpr int kPhotoW = 4000, kPhotoH = 3000, kPhotoOutW = 1024, kPhotoOutH = 768;
constexpr int kPaintSide = 2048;

const std::vector<uint8_t>& photo() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(static_cast<size_t>(kPhotoW) * kPhotoH * 4);
    std::mt19937 rng(3);
    // The fixed seed gives the same bytes on every run. Every fourth byte (i = 3, 7, 11) is alpha
    // and is set to 255, so the photo is opaque.
    for (size_t i = 0; i < b.size(); ++i) b[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>(rng());
    return b;
  }();
  return bytes;
}

const std::vector<tv::Color>& painted() {
  static const std::vector<tv::Color> px = [] {
    std::vector<tv::Color> p(static_cast<size_t>(kPaintSide) * kPaintSide);
    std::mt19937 rng(4);
    std::uniform_real_distribution<float> u(0, 1);
    for (tv::Color& c : p) {
      const float a = u(rng);
      // Each channel is scaled by alpha and so never exceeds it: a draw of 0.8 at alpha 0.5 is
      // stored as 0.4.
      c = {u(rng) * a, u(rng) * a, u(rng) * a, a};
    }
    return p;
  }();
  return px;
}

void BM_ShrinkPhoto(benchmark::State& state) {
  const std::vector<uint8_t>& src = photo();
  std::vector<tv::Color32> out(static_cast<size_t>(kPhotoOutW) * kPhotoOutH);
  for (auto _ : state) {
    // A new resizer for each pass, as one takes the rows of a single picture; its setup is part of
    // the time.
    tv::AreaResizer<tv::StraightRgba8> r(kPhotoW, kPhotoH, kPhotoOutW, kPhotoOutH, out.data(),
                                         kPhotoOutW);
    // Offsets here are in bytes, 4000 * 4 = 16000 to a row.
    for (int y = 0; y < kPhotoH; ++y) r.addRow(src.data() + static_cast<size_t>(y) * kPhotoW * 4);
    benchmark::DoNotOptimize(out.data());
  }
  // Counts the 48,000,000 bytes read, not the smaller output.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * src.size());
}

// The anchor: the same rows copied, as a decoder's output would be without resizing.
void BM_CopyPhotoRows(benchmark::State& state) {
  const std::vector<uint8_t>& src = photo();
  std::vector<uint8_t> out(src.size());
  for (auto _ : state) {
    for (int y = 0; y < kPhotoH; ++y) {
      const size_t row = static_cast<size_t>(y) * kPhotoW * 4;
      std::memcpy(out.data() + row, src.data() + row, static_cast<size_t>(kPhotoW) * 4);
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * src.size());
}

void BM_HalvePainted(benchmark::State& state) {
  const std::vector<tv::Color>& src = painted();
  const int side = kPaintSide / 2;
  std::vector<tv::Color> out(static_cast<size_t>(side) * side);
  for (auto _ : state) {
    tv::AreaResizer<tv::PremultipliedColors> r(kPaintSide, kPaintSide, side, side, out.data(),
                                               side);
    // The source is typed as colours, so a row is 2048 elements on, with no factor for the
    // channels.
    for (int y = 0; y < kPaintSide; ++y) r.addRow(src.data() + static_cast<size_t>(y) * kPaintSide);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * src.size() *
                          sizeof(tv::Color));
}

void BM_CopyPaintedRows(benchmark::State& state) {
  const std::vector<tv::Color>& src = painted();
  std::vector<tv::Color> out(src.size());
  for (auto _ : state) {
    std::memcpy(out.data(), src.data(), src.size() * sizeof(tv::Color));
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * src.size() *
                          sizeof(tv::Color));
}

// Benchmarks run in the order registered, which puts each copy just ahead of its resize in the
// results.
BENCHMARK(BM_CopyPhotoRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShrinkPhoto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPaintedRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalvePainted)->Unit(benchmark::kMillisecond);

}  // namespace
