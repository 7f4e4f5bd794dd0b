#include "scenes/canvas_scene.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/manager.h"
#include "canvas/border_sprite.h"
#include "canvas/control_item.h"
#include "canvas/create_layer.h"
#include "canvas/image.h"
#include "canvas/save_step.h"
#include "input/multi_screen.h"
#include "platform/core/float_util.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/render/utf8.h"
#include "platform/scene/world.h"
#include "scenes/main_scene.h"

namespace tarvik {

namespace {

// Look of the canvas tools: a calm dark theme with a green accent.
constexpr tv::Color kAccent{0.49f, 0.80f, 0.44f, 1};
constexpr tv::Color kInk{0.10f, 0.16f, 0.11f, 1};
constexpr tv::Color kPaper{0.96f, 0.97f, 0.94f, 1};
constexpr tv::Color kButtonFill{0.17f, 0.21f, 0.18f, 0.94f};
constexpr tv::Color kButtonIcon{0.90f, 0.94f, 0.88f, 1};

// Pixels per world unit of the generated art: crisp on a 1080-pixel-wide screen, where one
// unit of cameraMain is 192 pixels.
constexpr float kArtPpu = 200.0f;
constexpr float kButtonSize = 0.8f;    // touch targets of the layer buttons
constexpr float kHandleTarget = 0.7f;  // touch area of every frame handle
constexpr float kFrameLineWidth = 0.025f;

// Font Awesome 4 code points.
constexpr char32_t kIconFlipX = 0xF07E;      // arrows-h
constexpr char32_t kIconFlipY = 0xF07D;      // arrows-v
constexpr char32_t kIconDuplicate = 0xF24D;  // clone
constexpr char32_t kIconErase = 0xF12D;      // eraser
constexpr char32_t kIconDelete = 0xF1F8;     // trash
constexpr char32_t kIconRotate = 0xF01E;     // repeat

// ---------------------------------------------------------------- generated art

// Coverage of a pixel from the signed distance (in pixels, negative inside) to a shape's rim.
float coverage(float d) {
  return tv::clamp01(0.5f - d);
}

float roundBox(tv::Vec2 p, tv::Vec2 half, float r) {
  const float qx = std::fabs(p.x) - half.x + r, qy = std::fabs(p.y) - half.y + r;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

float segment(tv::Vec2 p, tv::Vec2 a, tv::Vec2 b) {
  const tv::Vec2 pa = p - a, ba = b - a;
  const float h = tv::clamp01(tv::dot(pa, ba) / tv::dot(ba, ba));
  return (pa - ba * h).magnitude();
}

tv::Color over(tv::Color top, tv::Color below) {
  const float a = top.a + below.a * (1 - top.a);
  if (a <= 0) return tv::Color::clear();
  auto ch = [&](float t, float b) { return (t * top.a + b * below.a * (1 - top.a)) / a; };
  return {ch(top.r, below.r), ch(top.g, below.g), ch(top.b, below.b), a};
}

tv::Color withCoverage(tv::Color c, float cov) {
  return {c.r, c.g, c.b, c.a * cov};
}

// A w x h texture painted by fn at each pixel centre, in pixels from the texture's centre.
tv::TexturePtr paint(int w, int h, const std::function<tv::Color(tv::Vec2)>& fn) {
  auto t = std::make_shared<tv::Texture2D>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->setPixel(x, y, fn({x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f}));
  t->apply();
  return t;
}

tv::SpritePtr sprite(const tv::TexturePtr& t) {
  return tv::Sprite::fromTexture(t, kArtPpu);
}

// A rounded plate with a rim, w x h pixels.
tv::TexturePtr plate(int w, int h, float radius, float rim, tv::Color fill, tv::Color rimColour) {
  const tv::Vec2 half{w * 0.5f - 1, h * 0.5f - 1};
  return paint(w, h, [=](tv::Vec2 p) {
    const float d = roundBox(p, half, radius);
    const tv::Color inner = withCoverage(fill, coverage(d + rim));
    return withCoverage(over(inner, rimColour), coverage(d));
  });
}

// The lock button's face: a padlock, shut (locked) or with its shackle lifted.
tv::TexturePtr padlock(bool locked) {
  const int side = static_cast<int>(kButtonSize * kArtPpu);
  const tv::Color fill = locked ? kAccent : kButtonFill;
  const tv::Color ink = locked ? kPaper : kButtonIcon;
  const tv::Vec2 half{side * 0.5f - 1, side * 0.5f - 1};
  const float shackleY = locked ? 20.0f : 34.0f;
  const float rightLegEnd = locked ? 4.0f : 26.0f;
  return paint(side, side, [=](tv::Vec2 p) {
    const float plateD = roundBox(p, half, 22);
    tv::Color c = withCoverage(fill, coverage(plateD));
    const float body = roundBox(p - tv::Vec2{0, -20}, {34, 26}, 7);
    float shackle;
    if (p.y >= shackleY) {
      shackle = std::fabs((p - tv::Vec2{0, shackleY}).magnitude() - 21) - 5;
    } else {
      shackle = std::min(segment(p, {-21, shackleY}, {-21, 4}),
                         segment(p, {21, shackleY}, {21, rightLegEnd})) -
                5;
    }
    c = over(withCoverage(ink, coverage(std::min(body, shackle))), c);
    const float keyhole =
        std::min((p - tv::Vec2{0, -16}).magnitude() - 6, segment(p, {0, -16}, {0, -30}) - 3);
    return over(withCoverage(fill, coverage(keyhole)), c);
  });
}

// ---------------------------------------------------------------- objects

tv::TextLabel* icon(tv::World& w, tv::GameObject& parent, char32_t glyph, float size,
                    tv::Color colour) {
  tv::GameObject* go = w.createObject("icon", &parent.transform());
  go->setLayer(parent.layer());
  go->transform().setLocalPosition({0, 0, -0.01f});
  auto* label = go->addComponent<tv::TextLabel>();
  label->setFace(tv::FontFace::icons);
  label->setText(tv::encodeUtf8(glyph));
  label->setCharacterSize(size);
  label->setColor(colour);
  label->setAnchor(tv::TextAnchor::middleCenter);
  return label;
}

// A frame handle: what is drawn, and a larger touch area around it.
tv::GameObject* handle(tv::World& w, tv::GameObject& frame, const char* name,
                       const tv::TexturePtr& look) {
  tv::GameObject* go = w.createObject(name, &frame.transform());
  go->setLayer(kLayerHandles);
  go->addComponent<tv::SpriteRenderer>()->setSprite(sprite(look));
  go->addComponent<tv::BoxCollider2D>()->setSize({kHandleTarget, kHandleTarget});
  return go;
}

tv::GameObject* layerButton(tv::World& w, tv::GameObject& parent, const char* name, float x,
                            const tv::SpritePtr& face) {
  tv::GameObject* go = w.createObject(name, &parent.transform());
  go->setLayer(kLayerUi);
  go->transform().setLocalPosition({x, 0, 0});
  go->addComponent<tv::SpriteRenderer>()->setSprite(face);
  go->addComponent<tv::BoxCollider2D>()->setSize({kButtonSize, kButtonSize});
  return go;
}

// A group of interface objects that keeps its distance to the bottom of cameraUI's view.
tv::GameObject* bottomGroup(tv::World& w, MainScene& s, const char* name, tv::Vec3 at) {
  tv::GameObject* go = w.createObject(name, &s.sceneHandleImage->transform());
  go->setLayer(kLayerUi);
  go->transform().setPosition(at);
  auto* adapt = go->addComponent<MultiScreen>();
  adapt->UI = true;
  adapt->cameraLookAt = s.cameraUI;
  adapt->anchor = Anchor::Bottom;
  return go;
}

template <class T>
T* ensure(tv::GameObject& go) {
  if (T* c = go.getComponent<T>()) return c;
  return go.addComponent<T>();
}

}  // namespace

CanvasScene buildCanvasScene(MainScene& s) {
  tv::World& w = *s.world;
  tv::GameObject& hub = *s.hub;
  // Layers take the layer number of the object that makes them.
  hub.setLayer(kLayerLayers);
  ensure<Manager>(hub);
  auto* control = ensure<ControlItem>(hub);
  auto* factory = ensure<CreateLayer>(hub);
  ensure<SaveStep>(hub);

  auto eraseMaterial = std::make_shared<tv::Material>(tv::Shader::spriteMasked, "Erase");
  factory->eraseMaterial = eraseMaterial;

  // The background layer waits, hidden, for the first photo.
  tv::GameObject* bg = w.createObject("mainBG");
  bg->setLayer(kLayerLayers);
  bg->transform().setLocalPosition({0, 1.1f, 1});
  bg->addComponent<tv::SpriteRenderer>()->setSharedMaterial(eraseMaterial);
  bg->addComponent<tv::PolygonCollider2D>();
  bg->addComponent<Image>();
  bg->setActive(false);

  // The canvas bound box, behind everything so that it never hides a layer from a press.
  tv::GameObject* box = w.createObject("boxBound");
  box->transform().setPosition({0, (kCanvasTop + kCanvasBottom) / 2, 10});
  box->addComponent<tv::BoxCollider2D>()->setSize(
      {2 * kMainOrthographicSize * 0.5625f, kCanvasTop - kCanvasBottom});

  // The selection frame: lines and corner markers drawn by BorderSprite, five handles.
  tv::GameObject* corner = w.createObject("borderCorner");
  corner->addComponent<tv::SpriteRenderer>()->setSprite(sprite(plate(24, 24, 4, 3, kPaper, kInk)));
  corner->setActive(false);

  tv::GameObject* frame = w.createObject("borderSprite");
  auto* border = frame->addComponent<BorderSprite>();
  border->material = std::make_shared<tv::Material>(tv::Shader::line, "Frame");
  border->root = corner;
  border->color = kAccent;
  border->thin = kFrameLineWidth;
  const tv::TexturePtr across = plate(104, 40, 20, 5, kPaper, kInk);
  const tv::TexturePtr upright = plate(40, 104, 20, 5, kPaper, kInk);
  border->scaleObj = {
      handle(w, *frame, "scaleTop", across), handle(w, *frame, "scaleRight", upright),
      handle(w, *frame, "scaleBottom", across), handle(w, *frame, "scaleLeft", upright)};
  border->rotateObj = handle(w, *frame, "rotate", plate(84, 84, 42, 6, kAccent, kPaper));
  icon(w, *border->rotateObj, kIconRotate, 0.2f, kInk);

  // The layer buttons, in a row under the canvas on the editing screen.
  const tv::Vec3 ui = s.cameraUI->transform().position();
  const tv::Vec3 row{ui.x, ui.y + kLayerButtonsY, 0};
  const tv::SpritePtr face = sprite(plate(160, 160, 22, 0, kButtonFill, kButtonFill));
  constexpr float kStep = kButtonSize + 0.1f;
  const float x0 = -2.5f * kStep;
  tv::GameObject* group = bottomGroup(w, s, "buttonHandleLayer", row);
  struct ButtonSpec {
    const char* name;
    char32_t glyph;
  };
  const ButtonSpec tools[] = {{"buttonFlipX", kIconFlipX},
                        {"buttonFlipY", kIconFlipY},
                        {"buttonDuplicatesLayer", kIconDuplicate},
                        {"buttonErase", kIconErase}};
  float x = x0;
  for (const ButtonSpec& t : tools) {
    tv::GameObject* b = layerButton(w, *group, t.name, x, face);
    icon(w, *b, t.glyph, 0.36f, kButtonIcon);
    x += kStep;
  }
  const tv::SpritePtr unlocked = sprite(padlock(false));
  const tv::SpritePtr locked = sprite(padlock(true));
  tv::GameObject* lock = layerButton(w, *group, "buttonLockLayer", x, unlocked);
  x += kStep;
  group->setActive(false);

  tv::GameObject* del = bottomGroup(w, s, "deleteLayer", {row.x + x, row.y, row.z});
  tv::GameObject* trash = layerButton(w, *del, "buttonDelete", 0, face);
  icon(w, *trash, kIconDelete, 0.36f, kButtonIcon);
  del->setActive(false);

  control->cameraView = s.cameraMain;
  control->borderSprite = border;
  control->deleteLayer = del;
  control->buttonLocklayer = lock;
  control->buttonHandleLayer = group;
  control->stateLockLayer = {unlocked, locked};
  control->mainBG = bg;
  control->boxBound = box->getComponent<tv::BoxCollider2D>();
  control->layerItem = 1u << kLayerLayers;
  control->layerBorder = 1u << kLayerHandles;
  return {control, bg};
}

}  // namespace tarvik
