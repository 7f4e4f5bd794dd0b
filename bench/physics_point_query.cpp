// Point queries among 200 colliders laid out like the app's scene: a background with
// traced layers, a scrolling strip of library items, screens of buttons.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace {

// Times overlapPointAll and raycast against the same arrangement of colliders, which each
// benchmark builds before its timed loop. Scene takes one disc sprite from blobSprite and shares
// it between the background and its layers, while the strip and the buttons use plain boxes. The
// disc is opaque within 110 pixels of its centre and clear beyond, so the picture has a round
// outline within its square. Both benchmarks step through the same six points in turn, so a result
// averages over different parts of the scene.
tv::SpritePtr blobSprite() {
  auto tex = std::make_shared<tv::Texture2D>(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const float d = std::hypot(static_cast<float>(x) - 128, static_cast<float>(y) - 128);
      tex->setPixel32(x, y, {0, 0, 0, static_cast<uint8_t>(d < 110 ? 255 : 0)});
    }
  return tv::Sprite::fromTexture(tex, 100);
}

struct Scene {
  tv::World world;
  Scene() {
    const tv::SpritePtr blob = blobSprite();
    // Canvas: a background and 12 layers, some turned and scaled (13 polygons).
    tv::GameObject* bg = world.createObject("mainBG");
    // The sprite is set before the polygon collider is added, here and on the layers, so the
    // collider finds a picture in place.
    bg->addComponent<tv::SpriteRenderer>()->setSprite(blob);
    bg->addComponent<tv::PolygonCollider2D>();
    // The layers are children of this object and inherit its scale: their 0.4 becomes 1.2 in the
    // world.
    bg->transform().setLocalScale({3, 3, 1});
    for (int i = 0; i < 12; ++i) {
      tv::GameObject* layer = world.createObject("NewLayer", &bg->transform());
      // The layers climb diagonally from (-1.5, -1) to (1.25, 1.2) in the background's space. The
      // sixth alone has another z, so depth does not simply follow the order of creation.
      layer->transform().setLocalPosition(
          {-1.5f + 0.25f * i, -1 + 0.2f * i, i == 5 ? -1.0f : 0.0f});
      layer->transform().setLocalRotationZ(15.0f * i);
      layer->transform().setLocalScale({0.4f, 0.4f, 1});
      layer->addComponent<tv::SpriteRenderer>()->setSprite(blob);
      layer->addComponent<tv::PolygonCollider2D>();
      layer->setLayer(8);
    }
    // Library strip: 150 items in a scrolled content object (150 boxes).
    tv::GameObject* ui = world.createObject("rootHandleImage");
    tv::GameObject* view = world.createObject("scrollView", &ui->transform());
    view->transform().setLocalPosition({0, -8, -2});
    tv::GameObject* content = world.createObject("content", &view->transform());
    content->transform().setLocalPosition({-3.3f, 0, 0});
    for (int i = 0; i < 150; ++i) {
      tv::GameObject* item = world.createObject("itemImage", &content->transform());
      // Items are 1 wide and 1.1 apart, which leaves gaps of 0.1. The content starts at -3.3, so
      // item 3 is centred on x = 0 and the last on 160.6, far from the query points.
      item->transform().setLocalPosition({1.1f * i, 0, 0});
      item->addComponent<tv::BoxCollider2D>()->setSize({1, 1});
      item->setLayer(5);
    }
    // Buttons on four screens, two of them hidden (37 boxes).
    for (int s = 0; s < 4; ++s) {
      tv::GameObject* root = world.createObject("root" + std::to_string(s));
      root->setActive(s < 2);
      // The first screen gets one button more: 10 + 9 + 9 + 9 = 37. The screens place their
      // buttons at the same positions, so the two active ones overlap.
      for (int b = 0; b < 9 + (s == 0); ++b) {
        tv::GameObject* button = world.createObject("button", &root->transform());
        button->transform().setLocalPosition({-4.0f + b, 9, -3});
        button->addComponent<tv::BoxCollider2D>()->setSize({0.8f, 0.8f});
        button->setLayer(5);
      }
    }
  }
};

void BM_OverlapPointAll200(benchmark::State& state) {
  Scene scene;
  // The third point falls on strip item 3, which spans -0.5 to 0.5 at y = -8. The fourth falls in
  // the button row, on the button centred at x = 2.
  const tv::Vec2 points[] = {{0.1f, 0.2f}, {-1.2f, -0.8f}, {0.4f, -8},
                             {2.1f, 9},    {7, 3},         {-0.3f, 1.7f}};
  size_t hits = 0, i = 0;
  for (auto _ : state) {
    auto found = tv::physics2d::overlapPointAll(scene.world, points[i++ % 6]);
    hits += found.size();
    benchmark::DoNotOptimize(found);
  }
  // The average should hardly move between runs, so a clear change means that the scene or the
  // query's results have changed, not just the speed.
  state.counters["hits_per_query"] =
      static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapPointAll200)->Unit(benchmark::kMicrosecond);

void BM_Raycast200(benchmark::State& state) {
  Scene scene;
  // The same points as in BM_OverlapPointAll200, so the two times can be compared. The zero
  // direction in the call below keeps the ray at its starting point.
  const tv::Vec2 points[] = {{0.1f, 0.2f}, {-1.2f, -0.8f}, {0.4f, -8},
                             {2.1f, 9},    {7, 3},         {-0.3f, 1.7f}};
  size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(tv::physics2d::raycast(scene.world, points[i++ % 6], {0, 0}));
}
BENCHMARK(BM_Raycast200)->Unit(benchmark::kMicrosecond);

}  // namespace
