// One pick query, as a press on the canvas makes it, over 100 overlapping layers: the bare
// point query through the camera ray, and a whole press that picks and selects a layer.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/manager.h"
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"

namespace {

// Fills the 10 by 10 grid laid out in the constructor below.
constexpr int kLayers = 100;
// Used both as an object's layer number and as a shift for the pick mask, so it must stay below
// 32.
constexpr int kLayerNumber = 9;

// A round picture: its pick outline is a traced polygon, not a box.
tv::TexturePtr disc(int side) {
  auto t = std::make_shared<tv::Texture2D>(side, side);
  const float r = side * 0.5f;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      // Distances are taken from pixel centres. With side 256, r is 128: pixel (0, 0) gives
      // 32512.5, above 16384, and is clear, while (128, 0) gives 16256.5 and is opaque.
      const uint8_t a = dx * dx + dy * dy <= r * r ? 255 : 0;
      t->setPixel32(x, y, {90, 160, 60, a});
    }
  return t;
}

struct Canvas {
  tv::World world;
  tv::Camera* camera = nullptr;
  tarvik::ControlItem* control = nullptr;

  // The scene is registered, loaded and run for one frame before any layer is made, since control
  // and camera stay null until the builder has run. The builder captures this, so the object must
  // stay where it is while the world can still call it.
  Canvas() {
    // The pointer position set at the end is half of this size; change the two together.
    world.setScreenSize(1080, 1920);
    world.registerScene("bench", [this](tv::World& w) {
      tv::GameObject* cam = w.createObject("cameraMain");
      cam->transform().setPosition({0, 0, -10});
      camera = cam->addComponent<tv::Camera>();
      tv::GameObject* central = w.createObject("manager");
      central->setLayer(kLayerNumber);
      control = central->addComponent<tarvik::ControlItem>();
      auto* factory = central->addComponent<tarvik::CreateLayer>();
      central->addComponent<tarvik::SaveStep>();
      central->addComponent<tarvik::Manager>();
      tv::GameObject* bg = w.createObject("mainBG");
      bg->setLayer(kLayerNumber);
      // Along z the camera is at -10, the layers are placed at 0, this background at 1 and the
      // bounding box at 10.
      bg->transform().setPosition({0, 0, 1});
      bg->addComponent<tv::SpriteRenderer>()->setSprite(tv::Sprite::fromTexture(disc(512)));
      bg->addComponent<tv::PolygonCollider2D>();
      bg->addComponent<tarvik::Image>();
      tv::GameObject* frame = w.createObject("borderSprite");
      auto* border = frame->addComponent<tarvik::BorderSprite>();
      tv::GameObject* marker = w.createObject("borderCorner");
      marker->addComponent<tv::SpriteRenderer>();
      marker->setActive(false);
      border->root = marker;
      tv::GameObject* box = w.createObject("boxBound");
      box->transform().setPosition({0, 0, 10});
      box->addComponent<tv::BoxCollider2D>()->setSize({10, 10});
      control->cameraView = camera;
      control->borderSprite = border;
      control->mainBG = bg;
      control->boxBound = box->getComponent<tv::BoxCollider2D>();
      // A bit mask, not a number: layer 9 becomes 1 << 9 = 512.
      control->layerItem = 1u << kLayerNumber;
      factory->eraseMaterial = std::make_shared<tv::Material>(tv::Shader::spriteMasked);
    });
    world.loadScene("bench");
    world.runFrame(1.0f / 60.0f);
    auto* factory = control->gameObject().getComponent<tarvik::CreateLayer>();
    const tv::TexturePtr pic = disc(256);
    // The remainder picks the column and the integer quotient the row, 0.4 apart and centred on
    // the origin: i = 0 lands at (-1.8, -1.8), i = 57 at (1.0, 0.2) and i = 99 at (1.8, 1.8).
    for (int i = 0; i < kLayers; ++i) {
      tv::GameObject* layer = factory->CreateNewLayer(pic);
      // Spread over the canvas so that many, but not all, contain the pointer.
      layer->transform().setPosition({(i % 10 - 4.5f) * 0.4f, (i / 10 - 4.5f) * 0.4f, 0});
    }
    // Clears the selection, whatever making the layers left there, so the first press starts with
    // none.
    control->SetItemControl(nullptr);
    world.input().pointer = {540, 960};  // the centre of the canvas
  }
};

// Only the ray and the raycast are timed. Dropping z from origin and direction puts the query in
// the 2D physics plane, and ControlItem takes no part.
void BM_PickQuery(benchmark::State& state) {
  Canvas canvas;
  for (auto _ : state) {
    const tv::Ray ray = canvas.camera->screenPointToRay(canvas.world.input().pointer);
    benchmark::DoNotOptimize(
        tv::physics2d::raycast(canvas.world, ray.origin.xy(), ray.direction.xy()));
  }
}
BENCHMARK(BM_PickQuery)->Unit(benchmark::kMicrosecond);

void BM_PickPress(benchmark::State& state) {
  Canvas canvas;
  // Set once, as no frame runs inside the loop to bring new input. The selection isn't reset
  // between passes either, so a later press starts from what the one before it left.
  canvas.world.input().pointerDown = true;
  for (auto _ : state) {
    canvas.control->PickItem();
    benchmark::DoNotOptimize(canvas.control->ItemControl());
  }
}
BENCHMARK(BM_PickPress)->Unit(benchmark::kMicrosecond);

}  // namespace
