// One 1280 x 720 camera frame made into the stream's texture on the main thread: the copy
// with its row flip, and the whole hand-over (slot swap, copy, upload mark).
#include <benchmark/benchmark.h>

#include <random>

#include "platform/services/desktop/desktop_camera_frame.h"

namespace {

tv::CameraFrame makeFrame(int w, int h) {
  tv::CameraFrame f;
  f.width = w;
  f.height = h;
  f.stride = w * 3;
  f.rgb.resize(static_cast<size_t>(f.stride) * static_cast<size_t>(h));
  std::mt19937 rng(3);
  for (uint8_t& b : f.rgb) b = static_cast<uint8_t>(rng());
  return f;
}

void BM_CameraFrameToTexture(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const tv::CameraFrame frame = makeFrame(w, h);
  tv::Texture2D texture(w, h, tv::TextureFormat::RGB24);
  for (auto _ : state) {
    tv::copyFrameToTexture(frame, texture);
    texture.apply();
    benchmark::DoNotOptimize(texture.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(frame.rgb.size()));
}
BENCHMARK(BM_CameraFrameToTexture)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond);

}  // namespace
