// Per-frame cost of the touch widgets: the button system's cast through the cameras with
// many buttons on screen, a scroll view coasting, a slider held and a screen adaptation.
#include <benchmark/benchmark.h>

#include <string>

#include "input/multi_screen.h"
#include "input/on_button.h"
#include "input/scroll_view.h"
#include "input/slider.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"

namespace {

// Times whole world frames over small scenes built in code from cameras, box colliders and the
// widget under test. Each benchmark wires its objects and runs one untimed frame, so first-frame
// work is not measured. The timed loops then write the pointer state or the screen size into the
// world and call runFrame; the widgets are not called directly. BM_FrameWithoutButtons leaves the
// input alone and serves as the baseline for BM_OnButtonFrame.
constexpr float kDt = 1.0f / 60.0f;

// An orthographic size of 8 is half the view's height, so a 1024 x 1024 screen shows 16 x 16 units
// at 64 pixels to a unit. The pointer positions below rely on this scale.
tv::Camera* addCamera(tv::World& world, const std::string& name, float depth) {
  tv::GameObject* go = world.createObject(name);
  go->transform().setPosition({0, 0, -10});
  auto* cam = go->addComponent<tv::Camera>();
  cam->setOrthographicSize(8);
  cam->setDepth(depth);
  return cam;
}

// `at` is relative to `parent`; without one it is the position in the world.
tv::BoxCollider2D* addBox(tv::World& world, tv::Vec3 at, tv::Vec2 size,
                          tv::Transform* parent = nullptr) {
  tv::GameObject* go = world.createObject("box", parent);
  go->transform().setLocalPosition(at);
  auto* box = go->addComponent<tv::BoxCollider2D>();
  box->setSize(size);
  return box;
}

// One frame of the button system with range(0) buttons in a grid under two cameras, the
// pointer pressing and releasing on alternate frames.
void BM_OnButtonFrame(benchmark::State& state) {
  tv::World world;
  world.setScreenSize(1024, 1024);
  addCamera(world, "cameraMain", 0);
  addCamera(world, "cameraUI", 1);
  const int n = static_cast<int>(state.range(0));
  // Cells are one unit apart, 16 to a row and 256 to a layer, and further layers lie one unit
  // deeper. Box 300 has column 12, row 2 and layer 1, so it sits at (4.5, -5.5, 1). With 1024
  // boxes there are four layers.
  for (int i = 0; i < n; ++i)
    addBox(world,
           {-7.5f + static_cast<float>(i % 16), -7.5f + static_cast<float>(i / 16 % 16),
            static_cast<float>(i / 256)},
           {0.9f, 0.9f});
  tarvik::OnButton* buttons = tarvik::OnButton::CreateButtonControl(world);
  int events = 0;
  buttons->onDown += [&](tv::GameObject*) { ++events; };
  world.runFrame(kDt);
  bool pressed = false;
  for (auto _ : state) {
    auto& in = world.input();
    in.pointer = {512.0f + 3, 512.0f + 5};
    // The first timed frame presses and the next releases; down and up are never both set.
    in.pointerDown = !pressed;
    in.pointerUp = pressed;
    in.pointerHeld = !pressed;
    pressed = !pressed;
    world.runFrame(kDt);
  }
  benchmark::DoNotOptimize(events);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OnButtonFrame)->Arg(16)->Arg(256)->Arg(1024);

// The same frames without the button system: what the world costs by itself.
void BM_FrameWithoutButtons(benchmark::State& state) {
  tv::World world;
  world.setScreenSize(1024, 1024);
  addCamera(world, "cameraMain", 0);
  addCamera(world, "cameraUI", 1);
  const int n = static_cast<int>(state.range(0));
  // The grid must stay the same as in BM_OnButtonFrame, or the difference between the two no
  // longer shows the button system's share.
  for (int i = 0; i < n; ++i)
    addBox(world,
           {-7.5f + static_cast<float>(i % 16), -7.5f + static_cast<float>(i / 16 % 16),
            static_cast<float>(i / 256)},
           {0.9f, 0.9f});
  world.runFrame(kDt);
  for (auto _ : state) world.runFrame(kDt);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameWithoutButtons)->Arg(16)->Arg(256)->Arg(1024);

// One frame of a list dragged by the finger, then coasting after the release.
void BM_ScrollViewFrame(benchmark::State& state) {
  tv::World world;
  world.setScreenSize(1024, 1024);
  tv::Camera* cam = addCamera(world, "cameraMain", 0);
  tv::GameObject* list = world.createObject("list");
  auto* bound = addBox(world, {0, 0, 0}, {4, 2}, &list->transform());
  auto* max = addBox(world, {0, 0, 0}, {3, 2}, &list->transform());
  tv::GameObject* content = world.createObject("content", &list->transform());
  auto* box = content->addComponent<tv::BoxCollider2D>();
  // The content is 100 times as wide as the bound.
  box->setSize({400, 2});
  auto* view = list->addComponent<tarvik::ScrollView>();
  view->cameraView = cam;
  view->objectMove = content;
  view->boxBound = bound;
  view->boxMax = max;
  view->boxContent = box;
  world.runFrame(kDt);
  int frame = 0;
  for (auto _ : state) {
    auto& in = world.input();
    // A cycle lasts 40 frames: pressed on 0, held through 9, released on 10, then left to coast
    // until 39. While held, the pointer moves 8 pixels (0.125 units) a frame, from 512 to 584, and
    // it rests at 592 from the release on.
    const int phase = frame++ % 40;
    in.pointerDown = phase == 0;
    in.pointerHeld = phase < 10;
    in.pointerUp = phase == 10;
    in.pointer = {512.0f + static_cast<float>(phase < 10 ? phase * 8 : 80), 512.0f};
    world.runFrame(kDt);
  }
  benchmark::DoNotOptimize(content->transform().localPosition());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScrollViewFrame);

// One frame of a slider whose handle is held and dragged back and forth.
void BM_SliderHeldFrame(benchmark::State& state) {
  tv::World world;
  world.setScreenSize(1024, 1024);
  tv::Camera* cam = addCamera(world, "cameraMain", 0);
  tv::GameObject* root = world.createObject("slider");
  // The bar lies half a unit behind the handle as seen from the camera at z = -10, so the handle
  // is the nearer of the two where they overlap.
  auto* bar = addBox(world, {0, 0, 0.5f}, {4, 0.5f}, &root->transform());
  auto* handle = addBox(world, {0, 0, 0}, {0.5f, 0.5f}, &root->transform());
  auto* slider = root->addComponent<tarvik::Slider>();
  slider->cameraView = cam;
  slider->handleBox = handle;
  slider->backgroundBox = bar;
  float heard = 0;
  slider->onChange = [&](float v) { heard += v; };
  world.runFrame(kDt);
  int frame = 0;
  for (auto _ : state) {
    auto& in = world.input();
    in.pointerDown = frame == 0;
    in.pointerHeld = true;
    // Sweeps x from 400 to 623, then jumps back to 400. The 112 pixels left of centre are 1.75
    // units: half the bar (2) less half the handle (0.25).
    in.pointer = {512.0f - 112 + static_cast<float>(frame % 224), 512.0f};
    ++frame;
    world.runFrame(kDt);
  }
  benchmark::DoNotOptimize(heard);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SliderHeldFrame);

// A change of screen shape adapting range(0) objects.
void BM_MultiScreenResize(benchmark::State& state) {
  tv::World world;
  world.setScreenSize(1080, 1920);
  tv::Camera* cam = addCamera(world, "cameraUI", 0);
  cam->gameObject().addComponent<tarvik::MultiScreen>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    tv::GameObject* go = world.createObject("element");
    go->transform().setPosition({0, static_cast<float>(i % 10), 0});
    auto* ms = go->addComponent<tarvik::MultiScreen>();
    // The remainders by 2, 3 and 5 mix the flags and anchors, and the pattern repeats after 30
    // objects.
    ms->UI = i % 2 == 0;
    ms->cameraLookAt = cam;
    ms->anchor = static_cast<tarvik::Anchor>(i % 3);
    ms->isBG = i % 3 == 0;
    ms->isBoard = i % 5 == 0;
  }
  world.runFrame(kDt);
  bool tall = false;
  for (auto _ : state) {
    // Flipping before use makes the first timed size 2340, unlike the 1920 of the untimed frame,
    // so every timed frame sees a changed screen.
    tall = !tall;
    world.setScreenSize(1080, tall ? 2340 : 1920);
    world.runFrame(kDt);
  }
  // Items are objects, so the rate is per adapted object and not per frame.
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_MultiScreenResize)->Arg(100);

}  // namespace
