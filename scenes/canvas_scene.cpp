/*
 * Builds the canvas on which layers are edited: the hidden background, the bound box, the
 * selection frame with its handles, and the layer buttons. The objects are made once and handed to
 * ControlItem, Menu, the canvas view and the key focus through the pointers in MainScene, which
 * must be set before the build. The frame has to be built before the final wiring, which reads it
 * back from ControlItem. Button positions come later, from a layout callback.
 */
#include "scenes/canvas_scene.h"

#include <array>
#include <cmath>
#include <string>

#include "app/key_focus.h"
#include "app/menu.h"
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "input/canvas_view.h"
#include "platform/image/shape_painters.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "scenes/art_shelf.h"
#include "scenes/layout_director.h"
#include "scenes/main_scene.h"
#include "scenes/scene_art.h"
#include "scenes/ui_kit.h"

namespace tarvik {

namespace {

using tv::discDistance;
using tv::edgeCoverage;
using tv::over;
using tv::roundedBoxDistance;
using tv::segmentDistance;
using tv::withCoverage;

constexpr tv::Color kHandleFill{0.96f, 0.97f, 0.94f, 1};
constexpr tv::Color kHandleRim{0.10f, 0.16f, 0.11f, 1};
constexpr float kPlateSize = 0.8f;          // the layer buttons' plates
constexpr float kLayerButtonPitch = 0.92f;  // from one layer button to the next
constexpr float kHandleTarget = 0.7f;       // touch area of every frame handle
constexpr float kFrameLineWidth = 0.025f;

// The lock button's face: a padlock, shut (locked) or with its shackle lifted.
tv::TexturePtr padlock(bool locked) {
  // The drawing below is in pixels from the picture's centre, y up. The lock's measures are fixed
  // pixel numbers, so they don't grow with kPlateSize or the art's resolution.
  const int side = art::pixels(kPlateSize);
  const tv::Color fill = locked ? ui::kAccent : ui::kSurface;
  const tv::Color ink = locked ? ui::kInk : ui::kText;
  const tv::Color rim = locked ? ui::kAccentDeep : ui::kSurfaceRim;
  // One pixel short of the picture's edge on each side, which leaves room for the outline's soft
  // pixels.
  const tv::Vec2 half{side * 0.5f - 1, side * 0.5f - 1};
  const float shackleY = locked ? 12.0f : 22.0f;
  const float rightLegEnd = locked ? 2.0f : 16.0f;
  return art::paint(side, side, [=](tv::Vec2 p) {
    // Adding 3 to the distance pulls the fill's edge in by 3 pixels, so the rim colour beneath
    // shows as a band that wide; the outer coverage then cuts both to the plate's shape.
    const float plateD = roundedBoxDistance(p, half, 26);
    tv::Color c =
        withCoverage(over(withCoverage(fill, edgeCoverage(plateD + 3)), rim), edgeCoverage(plateD));
    // The body reaches from y = -31 to 3. Shut, both legs end at 2, inside it; lifted, the right
    // leg ends at 16, 13 pixels clear of the body, while the left still reaches in and holds the
    // shackle.
    const float body = roundedBoxDistance(p - tv::Vec2{0, -14}, {22, 17}, 5);
    float shackle;
    // Above shackleY the shackle is the upper half of a ring of radius 14, below it two straight
    // legs at x = -14 and 14, so that the arc runs on into the legs.
    if (p.y >= shackleY) {
      shackle = tv::ringDistance(p, {0, shackleY}, 14, 3.5f);
    } else {
      shackle = std::min(segmentDistance(p, {-14, shackleY}, {-14, 2}),
                         segmentDistance(p, {14, shackleY}, {14, rightLegEnd})) -
                3.5f;
    }
    c = over(withCoverage(ink, edgeCoverage(std::min(body, shackle))), c);
    const float keyhole =
        std::min(discDistance(p, {0, -11}, 4), segmentDistance(p, {0, -11}, {0, -20}) - 2);
    // The keyhole, a disc joined with a slot, is painted in the plate's own fill, so it looks cut
    // through the lock.
    return over(withCoverage(fill, edgeCoverage(keyhole)), c);
  });
}

// A frame handle: what is drawn, and a larger touch area around it.
tv::GameObject* handle(tv::World& w, tv::GameObject& frame, const char* name,
                       const tv::TexturePtr& look) {
  tv::GameObject* go = w.createObject(name, &frame.transform());
  // This layer must match the layerBorder mask that buildCanvasScene gives ControlItem.
  go->setLayer(kLayerHandles);
  go->addComponent<tv::SpriteRenderer>()->setSprite(art::sprite(look));
  go->addComponent<tv::BoxCollider2D>()->setSize({kHandleTarget, kHandleTarget});
  return go;
}

ui::ButtonLook layerButtonLook(const tv::SpritePtr& plate, char32_t glyph, const char* key,
                               const char* text) {
  ui::ButtonLook look;
  look.plate = plate;
  look.size = {kPlateSize, kPlateSize};
  look.glyph = glyph;
  look.iconSize = 0.34f;
  look.key = key;
  look.text = text;
  look.captionSize = 0.15f;
  look.captionAt = {0, -0.52f};
  // 0.92 - 0.04 = 0.88: wider than the 0.8 plate, yet captions of buttons one pitch apart keep a
  // gap of 0.04.
  look.captionWidth = kLayerButtonPitch - 0.04f;
  look.captionWraps = true;
  return look;
}

// Makes the frame with its handles as children, so that they move with it, and leaves it in
// ControlItem, where buildCanvasScene picks it up.
void buildFrame(MainScene& s) {
  tv::World& w = *s.world;
  // The corner marker the frame copies for its four corners.
  tv::GameObject* corner = w.createObject("borderCorner");
  corner->addComponent<tv::SpriteRenderer>()->setSprite(
      art::sprite(art::shelf(w).plate({0.12f, 0.12f}, 0.02f, kHandleFill, 0.015f, kHandleRim)));
  // This one is only the pattern, so it stays hidden itself.
  corner->setActive(false);

  tv::GameObject* frame = w.createObject("borderSprite");
  auto* border = frame->addComponent<BorderSprite>();
  border->material = std::make_shared<tv::Material>(tv::Shader::line, "Frame");
  border->root = corner;
  border->color = ui::kAccent;
  border->thin = kFrameLineWidth;
  const tv::TexturePtr across =
      art::shelf(w).plate({0.52f, 0.2f}, 0.1f, kHandleFill, 0.025f, kHandleRim);
  const tv::TexturePtr upright =
      art::shelf(w).plate({0.2f, 0.52f}, 0.1f, kHandleFill, 0.025f, kHandleRim);
  // Clockwise from the top; opposite sides share one picture.
  border->scaleObj = {
      handle(w, *frame, "scaleTop", across), handle(w, *frame, "scaleRight", upright),
      handle(w, *frame, "scaleBottom", across), handle(w, *frame, "scaleLeft", upright)};
  border->rotateObj =
      handle(w, *frame, "rotate", art::shelf(w).disc(0.42f, ui::kAccent, 0.03f, kHandleFill));
  // The icon is an object of its own, so it needs the handles' layer too. Its z of -0.01 puts it
  // just in front of the disc.
  ui::iconLabel(w, *border->rotateObj, ui::icon::kRotate, {0, 0, -0.01f}, 0.2f, ui::kInk)
      ->gameObject()
      .setLayer(kLayerHandles);
  s.controlItem->borderSprite = border;
}

// The layer buttons: a row along the foot of the dock, or a grid at the foot of the side
// panel. The delete button is a group of its own, shown only for layers above the background,
// in the last place.
void buildLayerButtons(MainScene& s) {
  tv::World& w = *s.world;
  const tv::SpritePtr plate = art::sprite(
      art::shelf(w).plate({kPlateSize, kPlateSize}, 0.13f, ui::kSurface, 0.015f, ui::kSurfaceRim));
  tv::GameObject* group = ui::node(w, *s.sceneHandleImage, "buttonHandleLayer", {0, 0, -0.1f});
  s.keyFocus->addToPanel(kDockPanel, *group);
  Menu& menu = *s.menu;
  struct ToolButton {
    const char* name;
    char32_t glyph;
    const char* key;
    const char* text;
    // Points at the Menu member that receives the button, so one loop can both build and store the
    // tools.
    tv::GameObject** field;
  };
  const ToolButton tools[] = {
      {"buttonFlipX", ui::icon::kFlipX, "flipHorizontal", "Flip", &menu.buttonFlipX},
      {"buttonFlipY", ui::icon::kFlipY, "flipVertical", "Flip", &menu.buttonFlipY},
      {"buttonDuplicatesLayer", ui::icon::kClone, "duplicate", "Copy", &menu.buttonDuplicatesLayer},
      {"buttonErase", ui::icon::kEraser, "erase", "Erase", &menu.buttonErase}};
  // Slots 0 to 3 take the tools, 4 the lock and 5 the delete group. The index here is the place on
  // screen, so the order of filling is the order the user sees.
  std::array<tv::GameObject*, 6> places{};
  size_t i = 0;
  for (const ToolButton& t : tools)
    places[i++] = *t.field = ui::button(w, *group, t.name, tv::Vec3::zero(),
                                        layerButtonLook(plate, t.glyph, t.key, t.text));
  art::Shelf& shelf = art::shelf(w);
  // The number in the key stands for the state, 0 open and 1 shut. It is enough because padlock
  // derives its colours from that state; a look set by anything more would need it in the key.
  const tv::SpritePtr unlocked =
      art::sprite(shelf.get("padlock", {0}, [] { return padlock(false); }));
  const tv::SpritePtr locked = art::sprite(shelf.get("padlock", {1}, [] { return padlock(true); }));
  // No glyph here: the padlock is part of the plate picture, so changing the plate changes the
  // whole face.
  places[i++] = menu.buttonLockLayer = ui::button(w, *group, "buttonLockLayer", tv::Vec3::zero(),
                                                  layerButtonLook(unlocked, 0, "lock", "Lock"));
  group->setActive(false);

  tv::GameObject* del = ui::node(w, *s.sceneHandleImage, "deleteLayer", {0, 0, -0.1f});
  s.keyFocus->addToPanel(kDockPanel, *del);
  const tv::SpritePtr danger = art::sprite(art::shelf(w).plate(
      {kPlateSize, kPlateSize}, 0.13f, {0.42f, 0.16f, 0.14f, 1}, 0.015f, {0.62f, 0.3f, 0.26f, 1}));
  menu.buttonDelete = ui::button(w, *del, "buttonDelete", tv::Vec3::zero(),
                                 layerButtonLook(danger, ui::icon::kTrash, "delete", "Delete"));
  // The group goes in rather than its button, which sits at the group's origin and moves with it.
  // Both groups stand at the same point under the same parent, so one set of coordinates fits all
  // six places.
  places[i] = del;
  del->setActive(false);

  // The array is captured by copy, since the local one is gone when a later layout runs. The
  // objects it points to must live as long as the callback.
  s.layout->onLayout([places](const ScreenLayout& l) {
    for (size_t k = 0; k < places.size(); ++k) {
      // With 3 buttons a row, place 4 goes to row 1, column 1 and place 5 to row 1, column 2. The
      // layout must give at least 1 a row, as this divides by it. Only x and y are set; each place
      // keeps its depth.
      const int row = static_cast<int>(k) / l.layerButtonsPerRow;
      const int col = static_cast<int>(k) % l.layerButtonsPerRow;
      tv::Transform& t = places[k]->transform();
      t.setLocalPosition({l.layerButtons.x + l.layerButtonStep.x * static_cast<float>(col),
                          l.layerButtons.y + l.layerButtonStep.y * static_cast<float>(row),
                          t.localPosition().z});
    }
  });

  ControlItem& control = *s.controlItem;
  control.deleteLayer = del;
  control.buttonLocklayer = menu.buttonLockLayer;
  control.buttonHandleLayer = group;
  // Open first, shut second, in the order of the shelf's keys 0 and 1.
  control.stateLockLayer = {unlocked, locked};
}

}  // namespace

void buildCanvasScene(MainScene& s) {
  tv::World& w = *s.world;
  // The background and the layers' creator hold this same material object, so a change made to it
  // through one reaches the other.
  auto eraseMaterial = std::make_shared<tv::Material>(tv::Shader::spriteMasked, "Erase");
  s.createLayer->eraseMaterial = eraseMaterial;

  // The canvas's origin is the middle of the free area, where new layers appear. The photo
  // sources put the background 1.1 above its parent's origin, so its parent stands 1.1 below.
  tv::GameObject* canvas = w.createObject("canvas");
  canvas->transform().setLocalPosition({0, -kBackgroundLift, 0});
  // The background layer waits, hidden, for the first photo.
  tv::GameObject* bg = w.createObject("mainBG", &canvas->transform());
  bg->setLayer(kLayerLayers);
  // The parent's drop and this lift cancel out, -1.1 + 1.1 = 0, so the background is centred on
  // the free area. Changing one without the other would shift it.
  bg->transform().setLocalPosition({0, kBackgroundLift, 1});
  bg->addComponent<tv::SpriteRenderer>()->setSharedMaterial(eraseMaterial);
  bg->addComponent<tv::PolygonCollider2D>();
  bg->addComponent<Image>();
  bg->setActive(false);
  // buildCameraScreen takes its target image from mainBG, and gets null if it runs before this is
  // set.
  s.mainBG = bg;

  // The canvas bound box, behind everything so that it never hides a layer from a press; the
  // canvas view keeps it on the free area.
  tv::GameObject* box = w.createObject("boxBound");
  box->transform().setPosition({0, 0, 10});
  box->addComponent<tv::BoxCollider2D>();
  s.canvasBox = box;

  buildFrame(s);
  buildLayerButtons(s);

  ControlItem& control = *s.controlItem;
  control.cameraView = s.cameraMain;
  control.mainBG = bg;
  control.boxBound = box->getComponent<tv::BoxCollider2D>();
  // These are bit masks, not layer numbers: a layer numbered 3 would give 8. They must name the
  // layers set on the background and on the handles, or presses would be tested against the wrong
  // objects.
  control.layerItem = 1u << kLayerLayers;
  control.layerBorder = 1u << kLayerHandles;
  // The canvas view and ControlItem share this one collider, so a box fitted by the view is the
  // box ControlItem sees.
  s.canvasView->box = control.boxBound;
  // Needs the frame that buildFrame stored; before that call there is nothing here to dereference.
  s.canvasView->frame = &control.borderSprite->gameObject();
}

}  // namespace tarvik
