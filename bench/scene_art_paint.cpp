// The interface art the app paints while it builds its scene: the plates of its buttons and
// panels, discs, the notice's raised card, the brush and shutter rings and the backdrops, at
// the sizes the scene asks for (about 3.2 million pixels in all). Beside it in the same run,
// the anchor: the same pictures filled with one colour, the least that writing their pixels
// costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/image/shape_painters.h"
#include "platform/image/texture.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace {

namespace art = tarvik::art;

enum class Kind { plate, disc, raised, backdrop, ring, solid };

struct Piece {
  Kind kind;
  tv::Vec2 size;  // world units
  float radius = 0;
  float rim = 0;
  int copies = 1;
};

// What the scene paints, one line a look (sizes in world units, painted at 200 pixels each).
const std::vector<Piece> kScenePieces = {
    {Kind::raised, {5.0f, 3.2f}, 0.3f, 0.25f},         // the notice card, its margin as rim
    {Kind::plate, {3.3f, 3.7f}, 0.3f, 0.025f},         // the library panel
    {Kind::plate, {4.4f, 0.9f}, 0.45f, 0.02f, 3},      // wide pill buttons
    {Kind::plate, {2.4f, 0.9f}, 0.45f, 0.02f, 2},      // the language and share pills
    {Kind::plate, {2.1f, 0.85f}, 0.425f, 0.02f, 2},    // bottom-bar pills
    {Kind::plate, {1.68f, 0.8f}, 0.16f, 0.02f, 3},     // edit-bar buttons
    {Kind::plate, {0.8f, 0.8f}, 0.13f, 0.015f, 5},     // layer buttons and padlocks
    {Kind::disc, {1.0f, 1.0f}, 0, 0.03f, 2},           // the camera's icon discs
    {Kind::ring, {1.0f, 1.0f}},                        // the brush ring
    {Kind::ring, {1.35f, 1.35f}},                      // the shutter
    {Kind::plate, {1.56f, 1.56f}, 0.2f, 0.015f},       // a library tile
    {Kind::plate, {1.45f, 1.45f}, 0.18f, 0.015f},      // a strip tile
    {Kind::plate, {2.3f, 0.8f}, 0.16f, 0.02f},         // the save bar's button
    {Kind::plate, {0.86f, 0.82f}, 0.16f, 0.02f, 2},    // tabs
    {Kind::plate, {0.86f, 1.535f}, 0.16f, 0.02f},      // the tall tab
    {Kind::plate, {1.3f, 0.8f}, 0.16f, 0.02f},         // the erase screen's done button
    {Kind::disc, {0.95f, 0.95f}, 0, 0.02f},            // the library's round button
    {Kind::plate, {1.5f, 0.42f}, 0.21f, 0},            // the capture mark
    {Kind::plate, {2.3f, 0.12f}, 0.06f, 0},            // the brush slider
    {Kind::disc, {0.42f, 0.42f}, 0, 0.03f},            // the rotate handle
    {Kind::disc, {0.4f, 0.4f}, 0, 0.03f},              // the slider's knob
    {Kind::plate, {0.52f, 0.2f}, 0.1f, 0.025f, 2},     // the frame's side handles
    {Kind::plate, {0.12f, 0.12f}, 0.02f, 0.015f},      // a corner handle
    {Kind::backdrop, tarvik::ui::kFullView, 0, 0, 2},  // the start and library backdrops
    {Kind::solid, {0.005f, 0.005f}, 0, 0, 14},         // one-pixel fills
};

constexpr tv::Color kFill{0.2f, 0.25f, 0.21f, 1}, kRim{0.4f, 0.45f, 0.4f, 1};

tv::TexturePtr paintPiece(const Piece& p) {
  switch (p.kind) {
    case Kind::plate:
      return art::plate(p.size, p.radius, kFill, p.rim, kRim);
    case Kind::disc:
      return art::disc(p.size.x, kFill, p.rim, kRim);
    case Kind::raised:
      return art::raisedPlate(p.size, p.radius, kFill, p.rim);
    case Kind::backdrop:
      return art::backdrop(p.size, tarvik::ui::kNight, tarvik::ui::kForest,
                           {0.5f, 0.6f, 0.4f, 0.3f}, {0, 2}, 4)
          ->texture();
    case Kind::ring: {
      const int side = art::pixels(p.size.x);
      const float r = side * 0.5f - 8;
      const tv::Ring halo{{0, 0}, r, 2.5f, {0, 0, 0, 0.45f}}, line{{0, 0}, r, 1, {1, 1, 1, 0.95f}};
      return art::paint(
          side, side, [&](tv::Vec2 q) { return tv::over(line.at(q), halo.at(q)); },
          tv::Symmetry::both);
    }
    case Kind::solid:
      return art::solid(kFill);
  }
  return nullptr;
}

// The pixels each piece's texture has, as the painters make them.
std::vector<std::pair<int, int>> pieceSizes() {
  std::vector<std::pair<int, int>> sizes;
  for (const Piece& p : kScenePieces) {
    const tv::TexturePtr t = paintPiece(p);
    for (int i = 0; i < p.copies; ++i) sizes.emplace_back(t->width(), t->height());
  }
  return sizes;
}

void BM_SceneArtPainted(benchmark::State& state) {
  int64_t pixels = 0;
  for (auto _ : state) {
    for (const Piece& p : kScenePieces)
      for (int i = 0; i < p.copies; ++i) {
        const tv::TexturePtr t = paintPiece(p);
        pixels += static_cast<int64_t>(t->width()) * t->height();
        benchmark::DoNotOptimize(t->data());
      }
  }
  state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_SceneArtPainted)->Unit(benchmark::kMillisecond);

// Anchor: the same textures made and filled with one colour.
void BM_SceneArtFilledPlain(benchmark::State& state) {
  const std::vector<std::pair<int, int>> sizes = pieceSizes();
  int64_t pixels = 0;
  for (auto _ : state) {
    for (const auto& [w, h] : sizes) {
      auto t = std::make_shared<tv::Texture2D>(w, h);
      tv::fillPlain(*t, kFill);
      pixels += static_cast<int64_t>(w) * h;
      benchmark::DoNotOptimize(t->data());
    }
  }
  state.SetItemsProcessed(pixels);
}
BENCHMARK(BM_SceneArtFilledPlain)->Unit(benchmark::kMillisecond);

}  // namespace
