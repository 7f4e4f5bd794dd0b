#include "scenes/erase_screen.h"

#include <cmath>

#include "app/menu.h"
#include "canvas/erase_brush_cursor.h"
#include "canvas/erase_image.h"
#include "input/multi_screen.h"
#include "input/slider.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "scenes/canvas_scene.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

// Drawn by cameraMain, never picked or ray-cast by the layer controller.
constexpr int kLayerCanvasDefault = 0;
constexpr float kShadeAlpha = 0.35f;
constexpr float kRingDiameter = 1.0f;  // the ring sprite, before it is scaled to the brush
// The panel's row, from its centre: the slider, then the done button, clear of the delete
// button that stays at the row's right end for a layer above the background.
constexpr float kSliderWidth = 2.3f;
constexpr float kSliderX = -1.05f;
constexpr float kDoneX = 0.95f;
constexpr tv::Vec2 kDoneSize{1.3f, 0.8f};
constexpr float kTouchHeight = 0.8f;  // of the slider's bar and handle
// How far the guard under the canvas reaches past the screen's sides and bottom edge, so
// that no sliver of the screen lets a press through to the layer.
constexpr float kGuardMargin = 1.0f;

// A ring for the brush's outline: light with a dark halo, seen on any picture.
tv::TexturePtr brushRing() {
  const int side = art::pixels(kRingDiameter);
  const float radius = side * 0.5f - 3;
  return art::paint(side, side, [radius](tv::Vec2 p) {
    const float d = std::fabs(p.magnitude() - radius);
    const tv::Color halo = art::withCoverage({0, 0, 0, 0.45f}, art::coverage(d - 2.5f));
    return art::over(art::withCoverage({1, 1, 1, 0.95f}, art::coverage(d - 1.0f)), halo);
  });
}

// A light shade over the canvas behind the lifted layer, so the layer being erased stands out.
void buildShade(tv::World& w, tv::GameObject& screen) {
  tv::SpriteRenderer* shade =
      ui::fill(w, screen, "eraseShade", {0, 0, 0, kShadeAlpha}, ui::kFullView, {0, 0, 0.05f});
  shade->gameObject().setLayer(kLayerCanvasDefault);
  ui::fullScreen(*shade);
}

// The eraser's rays come through cameraMain, which sees the canvas, not the interface. This
// guard lies where the interface under the canvas (the strip, the slider, the done button)
// shows through cameraMain's view, in front of the touch surface: a press there scrolls the
// strip or moves the slider and never erases the layer hidden below them.
tv::GameObject* buildGuard(MainScene& s, tv::GameObject& screen) {
  tv::World& w = *s.world;
  tv::GameObject* guard = w.createObject("buttonBrushSize", &screen.transform());
  guard->setLayer(kLayerCanvasDefault);
  const float bottom = -kMainOrthographicSize - kGuardMargin;
  guard->transform().setPosition({0, (kCanvasBottom + bottom) / 2, kEraseDepth - 4});
  guard->addComponent<tv::BoxCollider>()->setSize(
      {2 * (kHalfWidth + kGuardMargin), kCanvasBottom - bottom, 0.1f});
  auto* adapt = guard->addComponent<MultiScreen>();
  adapt->UI = true;
  adapt->cameraLookAt = s.cameraMain;
  adapt->anchor = Anchor::Bottom;
  return guard;
}

// In place of the layer buttons: the eraser's icon, the brush-size slider with its caption,
// and the done button.
Slider* buildPanel(MainScene& s, tv::GameObject& screen) {
  tv::World& w = *s.world;
  tv::GameObject* panel =
      ui::anchoredGroup(w, screen, "erasePanel", kUiCentre + tv::Vec3{0, kLayerButtonsY, -0.1f},
                        s.cameraUI, Anchor::Bottom);
  ui::iconLabel(w, *panel, ui::icon::kEraser, {-2.5f, 0.08f, 0}, 0.3f, ui::kTextMuted);
  ui::label(w, *panel, "brushSizeText", "brushSize", "Brush size", {kSliderX, -0.36f, 0}, 0.15f,
            ui::kTextMuted, kSliderWidth);

  tv::GameObject* sliderRoot = ui::node(w, *panel, "sliderBrush", {kSliderX, 0.08f, 0});
  tv::GameObject* bar = ui::node(w, *sliderRoot, "barBrushSize", tv::Vec3::zero());
  bar->addComponent<tv::SpriteRenderer>()->setSprite(
      art::sprite(art::plate({kSliderWidth, 0.12f}, 0.06f, ui::kSurfaceRim)));
  auto* barBox = bar->addComponent<tv::BoxCollider2D>();
  barBox->setSize({kSliderWidth, kTouchHeight});
  tv::GameObject* knob = ui::node(w, *sliderRoot, "handleBrushSize", {0, 0, -0.01f});
  knob->addComponent<tv::SpriteRenderer>()->setSprite(
      art::sprite(art::disc(0.4f, ui::kAccent, 0.03f, ui::kAccentDeep)));
  auto* knobBox = knob->addComponent<tv::BoxCollider2D>();
  knobBox->setSize({0.4f, kTouchHeight});
  auto* slider = sliderRoot->addComponent<Slider>();
  slider->cameraView = s.cameraUI;
  slider->handleBox = knobBox;
  slider->backgroundBox = barBox;
  slider->showGizmos = false;

  ui::ButtonLook done = ui::pill(kDoneSize, ui::kAccent, ui::kAccentDeep, ui::kInk,
                                 ui::icon::kCheck, "done", "Done", 0.22f);
  s.menu->buttonEraseDone = ui::button(w, *panel, "buttonEraseDone", {kDoneX, 0.02f, 0}, done);
  return slider;
}

void buildCursor(tv::World& w, tv::GameObject& screen, EraseImage& eraser, Slider& slider) {
  tv::GameObject* cursor = w.createObject("eraseBrushCursor", &screen.transform());
  cursor->setLayer(kLayerCanvasDefault);
  tv::GameObject* ring = w.createObject("eraseBrushRing", &cursor->transform());
  ring->setLayer(kLayerCanvasDefault);
  ring->addComponent<tv::SpriteRenderer>()->setSprite(art::sprite(brushRing()));
  ring->setActive(false);
  auto* follow = cursor->addComponent<EraseBrushCursor>();
  follow->eraser = &eraser;
  follow->slider = &slider;
  follow->ring = ring;
  follow->ringDiameter = kRingDiameter;
}

}  // namespace

void buildEraseScreen(MainScene& s) {
  tv::World& w = *s.world;
  // The erase screen lives in the canvas's world: its depth is the one the layer is lifted
  // to, and its panel, a child placed in the interface's world, follows it in and out.
  tv::GameObject* screen = w.createObject("sceneErase");
  screen->transform().setPosition({0, 0, kEraseDepth});
  buildShade(w, *screen);
  tv::GameObject* guard = buildGuard(s, *screen);
  Slider* slider = buildPanel(s, *screen);

  // The touch surface: a root, so its local scale is its world scale; its mesh is made for
  // each opened layer.
  tv::GameObject* wacom = w.createObject("wacom");
  wacom->setLayer(kLayerCanvasDefault);
  wacom->addComponent<tv::MeshCollider>();

  // On the hub, beside the commands that open and close it.
  auto* eraser = s.hub->addComponent<EraseImage>();
  eraser->cameraView = s.cameraMain;
  eraser->sliderBrush = slider;
  eraser->wacom = wacom;
  eraser->buttonBrushSize = guard;
  eraser->sceneErase = screen;

  buildCursor(w, *screen, *eraser, *slider);
  screen->setActive(false);
}

}  // namespace tarvik
