// The draft of a canvas of 30 layers (256 x 256 pictures and masks, each mask erased in
// places) on a 512 x 384 photo, with ten history steps that each erased one more layer:
//  - the main thread's share of a write (taking the draft and handing it over);
//  - the whole write, the first of a run (every picture and mask compressed) and the one after
//    a further step (the rest compressed already), with the fsync, beside a plain copy of the
//    same pixels and a plain atomic write of the same file;
//  - reading and restoring that draft onto a fresh canvas;
//  - the first write and the reading of the same draft when the photo has a full-resolution
//    copy of 4096 x 3072 pixels, as a 12-megapixel photo leaves.
// The layers' pictures are kept by their pixels here (a library picture would be a name).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_set>

#include "app/draft/draft_capture.h"
#include "app/draft/draft_codec.h"
#include "app/draft/draft_restore.h"
#include "canvas_bench_world.h"
#include "platform/io/file_io.h"

namespace {

constexpr int kLayers = 30;
constexpr int kSide = 256;
constexpr int kSteps = 10;

// Shading and a little sensor noise, as a photo has.
tv::TexturePtr photo(int w = 512, int h = 384) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  tv::Color32* px = t->data();
  uint32_t noise = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      const auto n = static_cast<uint8_t>(noise >> 27);
      *px++ = {static_cast<uint8_t>(x * 256 / w + n), static_cast<uint8_t>(y * 192 / h + n),
               static_cast<uint8_t>(90 + n), 255};
    }
  t->apply();
  return t;
}

// A soft round erasure, as a brush stroke leaves one.
void erase(const tv::TexturePtr& mask, int cx, int cy, int r) {
  for (int y = std::max(cy - r, 0); y < std::min(cy + r, mask->height()); ++y)
    for (int x = std::max(cx - r, 0); x < std::min(cx + r, mask->width()); ++x) {
      const float d = std::sqrt(static_cast<float>((x - cx) * (x - cx) + (y - cy) * (y - cy)));
      if (d < static_cast<float>(r))
        mask->setPixel32(x, y, {255, 255, 255, tv::toByte(1.0f - d / static_cast<float>(r))});
    }
  mask->apply();
}

struct Composition {
  bench::Canvas canvas{kLayers, kSide, photo()};

  Composition() {
    const std::vector<tv::TexturePtr> masks = canvas.masks();
    for (size_t i = 1; i < masks.size(); ++i) erase(masks[i], 40 + 5 * static_cast<int>(i), 90, 30);
    canvas.history->SaveState();
    for (int s = 1; s < kSteps; ++s) {
      erase(masks[static_cast<size_t>(s)], 180, 180, 40);
      canvas.history->SaveState();
    }
  }
  tarvik::Draft draft() const {
    return tarvik::captureDraft(*canvas.control, *canvas.history, nullptr);
  }
};

// Bytes of the pixels the draft holds, each texture once.
size_t pixelBytes(const tarvik::Draft& d) {
  std::unordered_set<const tv::Texture2D*> seen;
  size_t bytes = 0;
  const auto add = [&](const tv::TexturePtr& t) {
    if (t && seen.insert(t.get()).second)
      bytes += static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
  };
  for (const auto& p : d.pictures) add(p.pixels);
  for (const auto& m : d.masks) add(m);
  return bytes;
}

std::filesystem::path draftFile() {
  static const std::filesystem::path dir = [] {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarvik-bench-XXXXXX").string();
    return std::filesystem::path(::mkdtemp(tmpl.data()));
  }();
  return dir / "draft.tvd";
}

void BM_DraftMainThreadShare(benchmark::State& state) {
  Composition c;
  for (auto _ : state) {
    auto handed = std::make_shared<const tarvik::Draft>(c.draft());
    benchmark::DoNotOptimize(handed);
  }
}
BENCHMARK(BM_DraftMainThreadShare)->Unit(benchmark::kMicrosecond);

// Writes the draft as the first write of a run does (a fresh encoder each time); the
// file's size.
size_t writeFirstDrafts(benchmark::State& state, const tarvik::Draft& d) {
  size_t fileBytes = 0;
  for (auto _ : state) {
    tarvik::DraftEncoder encoder;
    const std::vector<uint8_t> bytes = *encoder.encode(d);
    fileBytes = bytes.size();
    if (tv::tryWriteFileAtomic(draftFile(), bytes, {})) state.SkipWithError("write failed");
  }
  return fileBytes;
}

void BM_DraftWriteFirst(benchmark::State& state) {
  Composition c;
  const tarvik::Draft d = c.draft();
  const size_t fileBytes = writeFirstDrafts(state, d);
  state.counters["fileKB"] = static_cast<double>(fileBytes) / 1024;
  state.counters["pixelKB"] = static_cast<double>(pixelBytes(d)) / 1024;
}
BENCHMARK(BM_DraftWriteFirst)->Unit(benchmark::kMillisecond);

void BM_DraftWriteAfterAStep(benchmark::State& state) {
  Composition c;
  tarvik::DraftEncoder encoder;
  encoder.encode(c.draft());
  const std::vector<tv::TexturePtr> masks = c.canvas.masks();
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    erase(masks[static_cast<size_t>(1 + i++ % kLayers)], 100, 30, 20);
    c.canvas.history->SaveState();
    const tarvik::Draft d = c.draft();
    state.ResumeTiming();
    const std::vector<uint8_t> bytes = *encoder.encode(d);
    if (tv::tryWriteFileAtomic(draftFile(), bytes, {})) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_DraftWriteAfterAStep)->Unit(benchmark::kMillisecond);

void BM_PlainCopyOfTheSamePixels(benchmark::State& state) {
  Composition c;
  const tarvik::Draft d = c.draft();
  std::vector<const tv::Texture2D*> textures;
  std::unordered_set<const tv::Texture2D*> seen;
  for (const auto& p : d.pictures)
    if (p.pixels && seen.insert(p.pixels.get()).second) textures.push_back(p.pixels.get());
  for (const auto& m : d.masks)
    if (seen.insert(m.get()).second) textures.push_back(m.get());
  std::vector<uint8_t> out(pixelBytes(d));
  for (auto _ : state) {
    uint8_t* o = out.data();
    for (const tv::Texture2D* t : textures) {
      const size_t n = static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4;
      std::memcpy(o, t->data(), n);
      o += n;
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * out.size()));
}
BENCHMARK(BM_PlainCopyOfTheSamePixels)->Unit(benchmark::kMillisecond);

void BM_PlainAtomicWriteOfTheFile(benchmark::State& state) {
  Composition c;
  tarvik::DraftEncoder encoder;
  const std::vector<uint8_t> bytes = *encoder.encode(c.draft());
  for (auto _ : state)
    if (tv::tryWriteFileAtomic(draftFile(), bytes, {})) state.SkipWithError("write failed");
}
BENCHMARK(BM_PlainAtomicWriteOfTheFile)->Unit(benchmark::kMillisecond);

void BM_DraftRestore(benchmark::State& state) {
  std::vector<uint8_t> bytes;
  {
    Composition c;
    tarvik::DraftEncoder encoder;
    bytes = *encoder.encode(c.draft());
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto fresh = std::make_unique<bench::Canvas>(0, kSide);
    state.ResumeTiming();
    const tarvik::DraftReading r = tarvik::readDraft(bytes);
    if (!r.draft) state.SkipWithError("the draft did not read");
    const tarvik::DraftRestore out =
        tarvik::restoreDraft(*r.draft, *fresh->control, *fresh->factory, *fresh->history, nullptr);
    if (!out.restored) state.SkipWithError("the draft was not restored");
    state.PauseTiming();
    fresh.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_DraftRestore)->Unit(benchmark::kMillisecond);

tarvik::Draft withFullCopy(tarvik::Draft d) {
  d.pictures[d.canvas[0].record.picture].full = photo(4096, 3072);
  return d;
}

void BM_DraftWriteFirstWithAFullCopy(benchmark::State& state) {
  Composition c;
  const tarvik::Draft d = withFullCopy(c.draft());
  const size_t fileBytes = writeFirstDrafts(state, d);
  state.counters["fileKB"] = static_cast<double>(fileBytes) / 1024;
}
BENCHMARK(BM_DraftWriteFirstWithAFullCopy)->Unit(benchmark::kMillisecond)->Iterations(3);

// A later write: the full copy compressed already, the file written whole again.
void BM_DraftWriteAfterAStepWithAFullCopy(benchmark::State& state) {
  Composition c;
  const tarvik::Draft d = withFullCopy(c.draft());
  tarvik::DraftEncoder encoder;
  encoder.encode(d);
  for (auto _ : state) {
    const std::vector<uint8_t> bytes = *encoder.encode(d);
    if (tv::tryWriteFileAtomic(draftFile(), bytes, {})) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_DraftWriteAfterAStepWithAFullCopy)->Unit(benchmark::kMillisecond);

void BM_DraftReadWithAFullCopy(benchmark::State& state) {
  Composition c;
  const std::vector<uint8_t> bytes = *tarvik::DraftEncoder().encode(withFullCopy(c.draft()));
  for (auto _ : state) {
    const tarvik::DraftReading r = tarvik::readDraft(bytes);
    if (!r.draft) state.SkipWithError("the draft did not read");
    benchmark::DoNotOptimize(r.draft);
  }
}
BENCHMARK(BM_DraftReadWithAFullCopy)->Unit(benchmark::kMillisecond);

}  // namespace
