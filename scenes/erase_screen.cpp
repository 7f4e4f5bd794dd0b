#include "scenes/erase_screen.h"

#include <cmath>
#include <vector>

#include "app/key_focus.h"
#include "app/menu.h"
#include "canvas/erase_brush_cursor.h"
#include "canvas/erase_image.h"
#include "input/slider.h"
#include "platform/image/shape_painters.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/canvas_scene.h"
#include "scenes/layout_director.h"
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
  const tv::Ring halo{{0, 0}, radius, 2.5f, {0, 0, 0, 0.45f}};
  const tv::Ring line{{0, 0}, radius, 1.0f, {1, 1, 1, 0.95f}};
  return art::paint(
      side, side, [&](tv::Vec2 p) { return tv::over(line.at(p), halo.at(p)); }, tv::Symmetry::both);
}

// A light shade over the whole view behind the lifted layer, so the layer being erased stands
// out; it follows the canvas camera's view.
tv::Transform* buildShade(tv::World& w, tv::GameObject& screen) {
  tv::SpriteRenderer* shade =
      ui::fill(w, screen, "eraseShade", {0, 0, 0, kShadeAlpha}, ui::kFullView, {0, 0, 0.05f});
  shade->gameObject().setLayer(kLayerCanvasDefault);
  return &shade->transform();
}

// The eraser's rays come through cameraMain, which sees the canvas, not the interface. This
// guard lies where the bars show through cameraMain's view, in front of the touch surface: a
// press on a bar scrolls the strip, moves the slider or presses a button, and never erases the
// layer hidden below. One box for each bar, reaching a little past the screen's edges so that
// no sliver of the screen lets a press through.
tv::GameObject* buildGuard(tv::World& w, tv::GameObject& screen) {
  tv::GameObject* guard = w.createObject("buttonBrushSize", &screen.transform());
  guard->setLayer(kLayerCanvasDefault);
  guard->transform().setLocalPosition({0, 0, -4});
  guard->addComponent<tv::BoxCollider>();
  guard->addComponent<tv::BoxCollider>();
  return guard;
}

// The bar's area seen through cameraMain, from the interface's units.
tv::Bounds onCanvas(const ScreenLayout& l, const tv::Rect& bar, const tv::Camera& canvas) {
  tv::Rect r = l.toScreen(bar);
  const float margin = kGuardMargin * l.unit;
  const float w = static_cast<float>(l.width), h = static_cast<float>(l.height);
  // A side on the screen's edge reaches past it.
  if (r.x <= 0.5f) r = {r.x - margin, r.y, r.width + margin, r.height};
  if (r.y <= 0.5f) r = {r.x, r.y - margin, r.width, r.height + margin};
  if (r.xMax() >= w - 0.5f) r.width += margin;
  if (r.yMax() >= h - 0.5f) r.height += margin;
  const tv::Vec3 lo = canvas.screenToWorldPoint({r.x, r.y, 0});
  const tv::Vec3 hi = canvas.screenToWorldPoint({r.xMax(), r.yMax(), 0});
  return tv::Bounds::fromMinMax(lo, hi);
}

struct EraseView {
  tv::Transform* screen;
  tv::Transform* shade;
  tv::GameObject* guard;
  tv::Camera* canvas;
};

// The shade fills cameraMain's view and the guard covers the bars in it.
void followCanvasView(const EraseView& v, const ScreenLayout& l) {
  const tv::Camera& cam = *v.canvas;
  const tv::Vec3 c = cam.transform().position();
  const float halfH = cam.orthographicSize(), halfW = halfH * cam.aspect();
  const float z = v.screen->position().z;
  v.shade->setPosition({c.x, c.y, z + 0.05f});
  v.shade->setLocalScale({2 * halfW, 2 * halfH, 1});
  const std::vector<tv::BoxCollider*> boxes = v.guard->getComponents<tv::BoxCollider>();
  const tv::Rect bars[] = {l.toolBar, l.dock};
  const tv::Vec3 origin = v.guard->transform().position();
  for (size_t i = 0; i < boxes.size() && i < std::size(bars); ++i) {
    const tv::Bounds b = onCanvas(l, bars[i], cam);
    boxes[i]->setCenter({b.center.x - origin.x, b.center.y - origin.y, 0});
    boxes[i]->setSize({2 * b.extents.x, 2 * b.extents.y, 0.1f});
  }
}

struct ErasePanel {
  tv::GameObject* panel;
  tv::GameObject* icon;
  tv::GameObject* caption;
  tv::GameObject* slider;
  tv::GameObject* done;
};

// The panel lives in the interface's world, under the erase screen's root.
void placeInInterface(tv::GameObject& go, float x, float y) {
  tv::Transform& t = go.transform();
  t.setPosition({kUiCentre.x + x, kUiCentre.y + y, t.position().z});
}

// In place of the layer buttons, clear of the delete button that stays in its last place:
// along the dock's foot, the eraser's icon, the slider with its caption and the done button;
// in the side panel's grid, the slider across the first row and the done button under it.
void placePanel(const ErasePanel& p, const ScreenLayout& l) {
  placeInInterface(*p.panel, l.portrait() ? 0 : l.dock.x + l.dock.width / 2, l.layerButtons.y);
  if (l.portrait()) {
    ui::placeAt(*p.icon, -2.5f, 0.08f);
    ui::placeAt(*p.slider, kSliderX, 0.08f);
    ui::placeAt(*p.caption, kSliderX, -0.36f);
    ui::placeAt(*p.done, kDoneX, 0.02f);
  } else {
    ui::placeAt(*p.icon, -1.45f, 0.08f);
    ui::placeAt(*p.slider, 0.22f, 0.08f);
    ui::placeAt(*p.caption, 0.22f, -0.36f);
    ui::placeAt(*p.done, -0.55f, l.layerButtonStep.y);
  }
}

// The eraser's icon, the brush-size slider with its caption, and the done button.
Slider* buildPanel(MainScene& s, tv::GameObject& screen) {
  tv::World& w = *s.world;
  tv::GameObject* panel = ui::node(w, screen, "erasePanel", tv::Vec3::zero());
  s.keyFocus->addToPanel(kDockPanel, *panel);
  panel->transform().setPosition(kUiCentre + tv::Vec3{0, 0, -0.1f});
  tv::GameObject* icon =
      &ui::iconLabel(w, *panel, ui::icon::kEraser, tv::Vec3::zero(), 0.3f, ui::kTextMuted)
           ->gameObject();
  tv::GameObject* caption = &ui::label(w, *panel, "brushSizeText", "brushSize", "Brush size",
                                       tv::Vec3::zero(), 0.15f, ui::kTextMuted, kSliderWidth)
                                 ->gameObject();

  tv::GameObject* sliderRoot = ui::node(w, *panel, "sliderBrush", tv::Vec3::zero());
  tv::GameObject* bar = ui::node(w, *sliderRoot, "barBrushSize", tv::Vec3::zero());
  bar->addComponent<tv::SpriteRenderer>()->setSprite(
      art::sprite(art::shelf(w).plate({kSliderWidth, 0.12f}, 0.06f, ui::kSurfaceRim)));
  auto* barBox = bar->addComponent<tv::BoxCollider2D>();
  barBox->setSize({kSliderWidth, kTouchHeight});
  tv::GameObject* knob = ui::node(w, *sliderRoot, "handleBrushSize", {0, 0, -0.01f});
  knob->addComponent<tv::SpriteRenderer>()->setSprite(
      art::sprite(art::shelf(w).disc(0.4f, ui::kAccent, 0.03f, ui::kAccentDeep)));
  auto* knobBox = knob->addComponent<tv::BoxCollider2D>();
  knobBox->setSize({0.4f, kTouchHeight});
  auto* slider = sliderRoot->addComponent<Slider>();
  slider->cameraView = s.cameraUI;
  slider->handleBox = knobBox;
  slider->backgroundBox = barBox;
  slider->showGizmos = false;

  ui::ButtonLook done = ui::pill(w, kDoneSize, ui::kAccent, ui::kAccentDeep, ui::kInk,
                                 ui::icon::kCheck, "done", "Done", 0.22f);
  // A pill this short keeps little room beside its icon; a line of text in its middle may
  // reach nearer the round ends, so words like "Selesai" keep a readable size.
  done.captionWidth = kDoneSize.x - done.iconSize * 1.6f - kDoneSize.y * 0.25f;
  s.menu->buttonEraseDone = ui::button(w, *panel, "buttonEraseDone", tv::Vec3::zero(), done);
  const ErasePanel pieces{panel, icon, caption, sliderRoot, s.menu->buttonEraseDone};
  s.layout->onLayout([pieces](const ScreenLayout& l) { placePanel(pieces, l); });
  return slider;
}

void buildCursor(tv::World& w, tv::GameObject& screen, EraseImage& eraser, Slider& slider) {
  tv::GameObject* cursor = w.createObject("eraseBrushCursor", &screen.transform());
  cursor->setLayer(kLayerCanvasDefault);
  tv::GameObject* ring = w.createObject("eraseBrushRing", &cursor->transform());
  ring->setLayer(kLayerCanvasDefault);
  ring->addComponent<tv::SpriteRenderer>()->setSprite(
      art::sprite(art::shelf(w).get("brushRing", {kRingDiameter}, brushRing)));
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
  tv::Transform* shade = buildShade(w, *screen);
  tv::GameObject* guard = buildGuard(w, *screen);
  Slider* slider = buildPanel(s, *screen);
  const EraseView view{&screen->transform(), shade, guard, s.cameraMain};
  s.layout->everyFrame([view](const ScreenLayout& l) { followCanvasView(view, l); });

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
