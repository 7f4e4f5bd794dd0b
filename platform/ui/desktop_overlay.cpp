#include "platform/ui/desktop_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/colliders.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"

namespace tv {

namespace {

constexpr float kPixelsPerUnit = 100.0f;

}  // namespace

Handle<FrameHook> makeFrameHook(World& world, const std::string& name, Vec3 position, int layer,
                                std::function<void()> tick) {
  GameObject* go = world.createObject(name);
  go->transform().setPosition(position);
  go->setLayer(layer);
  go->dontDestroyOnLoad();
  std::vector<Transform*>& roots = world.rootTransforms();
  auto it = std::find(roots.begin(), roots.end(), &go->transform());
  if (it != roots.end()) std::rotate(roots.begin(), it, it + 1);
  FrameHook* hook = go->addComponent<FrameHook>();
  hook->tick = std::move(tick);
  return handleOf(hook);
}

TexturePtr OverlayArt::roundedRect(int w, int h, int r) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  r = std::clamp(r, 0, std::min(w, h) / 2);
  TexturePtr& t = rounded_[{w, h, r}];
  if (t) return t;
  t = std::make_shared<Texture2D>(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Distance of the pixel centre outside the rectangle shrunk by r, minus r.
      const float px = x + 0.5f, py = y + 0.5f;
      const float dx = std::max({static_cast<float>(r) - px, 0.0f, px - static_cast<float>(w - r)});
      const float dy = std::max({static_cast<float>(r) - py, 0.0f, py - static_cast<float>(h - r)});
      const float d = std::sqrt(dx * dx + dy * dy) - static_cast<float>(r);
      const float cover = r > 0 ? std::clamp(0.5f - d, 0.0f, 1.0f) : 1.0f;
      t->setPixel32(x, y, {255, 255, 255, toByte(cover)});
    }
  }
  t->setName("overlayRounded");
  t->apply();
  return t;
}

TexturePtr OverlayArt::solid() {
  if (solid_) return solid_;
  solid_ = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) solid_->setPixel32(x, y, {255, 255, 255, 255});
  solid_->setName("overlaySolid");
  solid_->apply();
  return solid_;
}

Overlay::Overlay(World& world, Transform& parent, const std::string& name, int layer, float depth,
                 std::optional<Color> backdrop)
    : world_(world), layer_(layer) {
  GameObject* root = world.createObject(name, &parent);
  root->setLayer(layer);
  root->transform().setLocalPosition({});
  root_ = handleOf(root);

  GameObject* cam = add(name + "Camera", {0, 0, -10});
  Camera* camera = cam->addComponent<Camera>();
  camera->setOrthographicSize(kViewHalfHeight);
  camera->setDepth(depth);
  camera->setCullingMask(1u << (layer & 31));
  camera->setClearColor(backdrop);
  camera_ = handleOf(camera);

  GameObject* shield = add(name + "Shield", {0, 0, 5});
  BoxCollider2D* box = shield->addComponent<BoxCollider2D>();
  box->setSize({viewWidth(), viewHeight()});
  shield_ = handleOf(box);
}

Overlay::~Overlay() {
  // The world may be gone already when the app shuts down; the handle knows.
  if (GameObject* root = root_.get()) world_.destroy(root);
}

Transform* Overlay::root() const {
  GameObject* r = root_.get();
  return r ? &r->transform() : nullptr;
}

float Overlay::viewWidth() const {
  const Camera* c = camera_.get();
  return viewHeight() * (c ? c->aspect() : 9.0f / 16.0f);
}

bool Overlay::covered() const {
  const Camera* own = camera_.get();
  if (!own) return false;
  const float sw = static_cast<float>(world_.screenWidth());
  const float sh = static_cast<float>(world_.screenHeight());
  for (const Camera* c : Camera::allCameras(world_)) {
    if (c == own || !(c->depth() > own->depth())) continue;
    const std::optional<Color> clear = c->clearColor();
    const Rect r = c->pixelRect();
    if (clear && clear->a >= 1.0f && r.x <= 0.0f && r.y <= 0.0f && r.xMax() >= sw && r.yMax() >= sh)
      return true;
  }
  return false;
}

OverlayInput Overlay::takeInput() {
  InputState& in = world_.input();
  OverlayInput out;
  if (covered()) return out;
  if (Camera* c = camera_.get()) {
    const Vec3 p = c->screenToWorldPoint({in.pointer.x, in.pointer.y, 0});
    const Vec3 origin = c->transform().position();
    out.point = {p.x - origin.x, p.y - origin.y};
  }
  out.down = in.pointerDown;
  out.held = in.pointerHeld;
  out.up = in.pointerUp;
  out.back = in.backDown;
  in.pointerDown = in.pointerHeld = in.pointerUp = in.backDown = false;
  in.touchCount = 0;
  // The app's keys and wheel do nothing behind the screen either.
  in.key.reset();
  in.wheel = {};
  if (BoxCollider2D* box = shield_.get()) box->setSize({viewWidth(), viewHeight()});
  return out;
}

GameObject* Overlay::add(const std::string& name, Vec3 localPosition, Transform* parent) {
  Transform* p = parent ? parent : root();
  GameObject* go = world_.createObject(name, p);
  go->setLayer(layer_);
  go->transform().setLocalPosition(localPosition);
  return go;
}

SpriteRenderer* Overlay::panel(const std::string& name, Vec3 at, float w, float h, Color c,
                               Transform* parent) {
  GameObject* go = add(name, at, parent);
  SpriteRenderer* sr = go->addComponent<SpriteRenderer>();
  sr->setColor(c);
  go->addComponent<BoxCollider2D>();
  resizePanel(*sr, w, h);
  return sr;
}

void Overlay::resizePanel(SpriteRenderer& panel, float w, float h) {
  // The corners keep their radius whatever the panel's shape: the picture is drawn at the
  // panel's own proportions, one pixel per hundredth of a unit.
  const int pw = std::max(1, static_cast<int>(std::lround(w * kPixelsPerUnit * 0.5f)));
  const int ph = std::max(1, static_cast<int>(std::lround(h * kPixelsPerUnit * 0.5f)));
  // Small controls get softly rounded ends, large panels a corner of at most 0.3 units.
  const int radius = static_cast<int>(std::lround(
      std::min(static_cast<float>(std::min(pw, ph)) * 0.22f, 0.3f * kPixelsPerUnit * 0.5f)));
  const auto* current = panel.sprite().get();
  if (!current || current->texture()->width() != pw || current->texture()->height() != ph)
    panel.setSprite(Sprite::fromTexture(art_.roundedRect(pw, ph, radius), kPixelsPerUnit * 0.5f));
  if (auto* box = panel.getComponent<BoxCollider2D>()) box->setSize({w, h});
}

TextLabel* Overlay::label(const std::string& name, const std::string& text, Vec3 at, float size,
                          Color c, Transform* parent, FontFace face) {
  TextLabel* l = add(name, at, parent)->addComponent<TextLabel>();
  l->setText(text);
  l->setCharacterSize(size);
  l->setColor(c);
  l->setFace(face);
  return l;
}

}  // namespace tv
