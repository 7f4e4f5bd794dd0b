#include "platform/ui/desktop_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/image/shape_painters.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"
#include "platform/ui/theme.h"

namespace tv {

namespace {

// Panels are painted at one pixel per hundredth of a unit: about half the screen's pixels
// on a 1080 x 1920 screen, fine enough for soft edges, small enough to paint in a moment.
constexpr float kPanelPixelsPerUnit = 100.0f;

// Where the screens of a layer are built: far from the app's objects (which stay within a
// few hundred units of the origin) and apart by more than any screen is wide, yet near
// enough that a float position there is exact to a thousandth of a unit, well under a
// pixel at any window size.
Vec3 overlayOrigin(int layer) {
  constexpr float kSpacing = 500.0f;
  return {kSpacing * static_cast<float>(4 + (layer & 31)), 0.0f, 0.0f};
}

}  // namespace

Handle<FrameHook> makeFrameHook(World& world, const std::string& name, int layer,
                                std::function<void()> tick) {
  GameObject* go = world.createObject(name);
  go->transform().setPosition(overlayOrigin(layer));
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
  // A white coverage mask, tinted by whoever draws it: even the pixels it leaves out are
  // white, so that filtering at the edge blends towards the panel's colour.
  return rimmedRect(w, h, r, 0, Color::white(), Color::clear());
}

TexturePtr OverlayArt::rimmedRect(int w, int h, int r, int rimWidth, Color fill, Color rim) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  r = std::clamp(r, 0, std::min(w, h) / 2);
  rimWidth = std::clamp(rimWidth, 0, std::min(w, h) / 2);
  auto bytes = [](Color c) {
    const Color32 b = toColor32(c);
    return static_cast<uint32_t>(b.r) << 24 | static_cast<uint32_t>(b.g) << 16 |
           static_cast<uint32_t>(b.b) << 8 | b.a;
  };
  const Key key{w, h, r, rimWidth, bytes(fill), bytes(rim)};
  if (auto found = rounded_.find(key); found != rounded_.end()) return found->second;
  // Sizes no panel shows any more go: a window resized with a screen open asks for new
  // sizes every frame, and a sheet's plate is a few megabytes.
  std::erase_if(rounded_, [](const auto& kept) { return kept.second.use_count() == 1; });
  TexturePtr& t = rounded_[key];
  t = std::make_shared<Texture2D>(w, h);
  const Plate outline{
      {w * 0.5f, h * 0.5f}, static_cast<float>(r), fill, static_cast<float>(rimWidth), rim};
  if (rimWidth > 0) {
    paintCentred(
        *t, [&outline](Vec2 p) { return outline.at(p); }, Symmetry::both);
  } else {
    paintCentred(
        *t, [&outline](Vec2 p) { return withCoverage(outline.fill, outline.coverage(p)); },
        Symmetry::both);
  }
  t->setName(rimWidth > 0 ? "overlayRimmed" : "overlayRounded");
  return t;
}

TexturePtr OverlayArt::solid() {
  if (solid_) return solid_;
  solid_ = std::make_shared<Texture2D>(4, 4);
  fillPlain(*solid_, Color::white());
  solid_->setName("overlaySolid");
  return solid_;
}

Overlay::Overlay(World& world, Transform& parent, const std::string& name, int layer, float depth,
                 std::optional<Color> backdrop, const std::string& cameraName)
    : world_(world), layer_(layer) {
  GameObject* root = world.createObject(name, &parent);
  root->setLayer(layer);
  root->transform().setLocalPosition({});
  root_ = handleOf(root);

  GameObject* cam = add(cameraName.empty() ? name + "Camera" : cameraName, {0, 0, -10});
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

OverlayInput Overlay::readInput() {
  const InputState& in = world_.input();
  OverlayInput out;
  fitView();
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
  out.key = in.key;
  return out;
}

OverlayInput Overlay::takeInput() {
  const OverlayInput out = readInput();
  // A covered screen leaves the input to the one above it.
  if (covered()) return out;
  InputState& in = world_.input();
  in.pointerDown = in.pointerHeld = in.pointerUp = in.backDown = false;
  in.touchCount = 0;
  // The app's keys and wheel do nothing behind the screen either.
  in.key.reset();
  in.wheel = {};
  return out;
}

void Overlay::fitView() {
  if (BoxCollider2D* box = shield_.get()) box->setSize({viewWidth(), viewHeight()});
  // A margin past the edges, so that no rounding leaves a bright seam.
  if (SpriteRenderer* s = scrim_.get())
    s->transform().setLocalScale({viewWidth() + 1, viewHeight() + 1, 1});
}

GameObject* Overlay::add(const std::string& name, Vec3 localPosition, Transform* parent) {
  Transform* p = parent ? parent : root();
  GameObject* go = world_.createObject(name, p);
  go->setLayer(layer_);
  go->transform().setLocalPosition(localPosition);
  return go;
}

OverlayPanel Overlay::panel(const std::string& name, Vec3 at, float w, float h, Color c,
                            float radius, Transform* parent) {
  GameObject* go = add(name, at, parent);
  SpriteRenderer* sr = go->addComponent<SpriteRenderer>();
  sr->setColor(c);
  go->addComponent<BoxCollider2D>();
  OverlayPanel p{handleOf(sr), {}, {}, radius, c};
  resizePanel(p, w, h);
  return p;
}

OverlayPanel Overlay::button(const std::string& name, Vec3 at, float w, float h, Color c,
                             float radius, const ButtonFace& face, Transform* parent) {
  OverlayPanel p = panel(name, at, w, h, c, radius, parent);
  Transform& t = p->transform();
  if (!face.icon.empty()) {
    TextLabel* i = label(name + "Icon", face.icon, {0, 0, -0.1f}, face.textSize * 1.25f, face.ink,
                         &t, FontFace::icons);
    i->setAnchor(TextAnchor::middleCenter);
    p.icon = handleOf(i);
  }
  if (!face.text.empty())
    p.caption =
        handleOf(label(name + "Text", face.text, {0, 0, -0.1f}, face.textSize, face.ink, &t));
  return p;
}

void Overlay::resizePanel(OverlayPanel& panel, float w, float h) {
  SpriteRenderer* sr = panel.get();
  if (!sr) return;
  // The corners keep their radius whatever the panel's shape: the picture is drawn at the
  // panel's own proportions.
  const int pw = std::max(1, static_cast<int>(std::lround(w * kPanelPixelsPerUnit)));
  const int ph = std::max(1, static_cast<int>(std::lround(h * kPanelPixelsPerUnit)));
  const int radius = static_cast<int>(std::lround(panel.radius * kPanelPixelsPerUnit));
  const bool rimmed = panel.rim.a > 0;
  const int rim = static_cast<int>(std::lround(theme::kRimWidth * kPanelPixelsPerUnit));
  TexturePtr picture = rimmed ? art_.rimmedRect(pw, ph, radius, rim, panel.fill, panel.rim)
                              : art_.roundedRect(pw, ph, radius);
  const auto* current = sr->sprite().get();
  if (!current || current->texture() != picture)
    sr->setSprite(Sprite::fromTexture(std::move(picture), kPanelPixelsPerUnit));
  if (auto* box = sr->getComponent<BoxCollider2D>()) box->setSize({w, h});
}

void Overlay::giveRim(OverlayPanel& panel, Color rim) {
  SpriteRenderer* sr = panel.get();
  if (!sr) return;
  panel.rim = rim;
  // The colours are in the picture now; the renderer only darkens it for a press.
  sr->setColor(Color::white());
  const Vec2 size = sr->sprite() ? sr->sprite()->bounds().size().xy() : Vec2{1, 1};
  resizePanel(panel, size.x, size.y);
}

void Overlay::setPressed(const OverlayPanel& panel, bool pressed) {
  const Color rest = panel.rim.a > 0 ? Color::white() : panel.fill;
  if (SpriteRenderer* sr = panel.get()) sr->setColor(pressed ? theme::pressed(rest) : rest);
}

bool Overlay::hits(const Collider2D* box, Vec2 p) const {
  if (!box || !box->gameObject().activeInHierarchy()) return false;
  const Transform* r = root();
  return box->overlapPoint(r ? p + r->position().xy() : p);
}

bool Overlay::hits(const OverlayPanel& panel, Vec2 p) const {
  const SpriteRenderer* sr = panel.get();
  return sr && hits(sr->getComponent<BoxCollider2D>(), p);
}

void Overlay::fitLabel(TextLabel& label, float size, float maxWidth) {
  label.setCharacterSize(size);
  // The width grows with the line height, so one measure finds the size that fits.
  const float width = label.worldBounds().size().x;
  if (maxWidth > 0 && width > maxWidth) label.setCharacterSize(size * maxWidth / width);
}

TextLabel* Overlay::title(const std::string& name, const std::string& text, Vec3 at,
                          Transform* parent) {
  TextLabel* t = label(name, text, at, theme::kHeadingSize, theme::kText, parent);
  t->setBold(true);
  return t;
}

void Overlay::scrim(const std::string& name, float z) {
  SpriteRenderer* s = add(name, {0, 0, z})->addComponent<SpriteRenderer>();
  s->setSprite(Sprite::fromTexture(art_.solid(), 4));
  s->setColor(theme::kScrim);
  scrim_ = handleOf(s);
  fitView();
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
