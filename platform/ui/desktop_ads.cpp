#include "platform/ui/desktop_ads.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/service_texts.h"
#include "platform/services/url_opener.h"

namespace tv {

namespace {

// Far from anything an app camera looks at, so only the advert's camera sees the card.
constexpr Vec3 kAdvertOrigin{100000.0f, 0.0f, 0.0f};
constexpr float kViewHalfHeight = 5.0f;
constexpr float kCardAspect = 9.0f / 16.0f;
constexpr float kCloseDiameter = 0.9f;

TexturePtr solidTexture() {
  auto t = std::make_shared<Texture2D>(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) t->setPixel32(x, y, {255, 255, 255, 255});
  t->setName("adSolid");
  t->apply();
  return t;
}

// An anti-aliased white disc.
TexturePtr discTexture() {
  constexpr int n = 96;
  auto t = std::make_shared<Texture2D>(n, n);
  const float r = n * 0.5f - 1.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float dx = x + 0.5f - n * 0.5f, dy = y + 0.5f - n * 0.5f;
      const float cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
      t->setPixel32(x, y, {255, 255, 255, toByte(cover)});
    }
  t->setName("adDisc");
  t->apply();
  return t;
}

// The plain card: a dusk sky from deep blue at the top to warm amber at the bottom.
TexturePtr plainCardTexture() {
  constexpr int w = 4, h = 256;
  auto t = std::make_shared<Texture2D>(w, h);
  const Color bottom{0.93f, 0.55f, 0.25f, 1}, middle{0.45f, 0.22f, 0.42f, 1},
      top{0.07f, 0.09f, 0.24f, 1};
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / (h - 1);
    const float k = v < 0.5f ? v * 2 : (v - 0.5f) * 2;
    const Color a = v < 0.5f ? bottom : middle, b = v < 0.5f ? middle : top;
    const Color c{a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, 1};
    for (int x = 0; x < w; ++x) t->setPixel32(x, y, toColor32(c));
  }
  t->setName("adPlainCard");
  t->apply();
  return t;
}

// Whether the world point lies on the collider of a shown object.
bool hits(const Handle<BoxCollider2D>& box, Vec2 p) {
  const BoxCollider2D* b = box.get();
  return b && b->gameObject().activeInHierarchy() && b->overlapPoint(p);
}

}  // namespace

// Runs the SDK's pending work once a frame, on the main thread.
class AdsDriver : public Component {
 public:
  std::weak_ptr<DesktopAds::Core> core;
  void update() override;
};

class DesktopInterstitial;

struct DesktopAds::Core {
  enum class AdState { created, loading, loaded, failed, showing, closed, destroyed };
  enum class Press { none, card, close };

  struct Timer {
    double due;
    int64_t afterFrame;
    std::function<void()> run;
  };

  // What is on screen while an advert shows.
  struct Overlay {
    Handle<GameObject> root;
    Handle<Camera> camera;
    Handle<SpriteRenderer> card, close;
    Handle<BoxCollider2D> cardBox, closeBox, shieldBox, countdownBox;
    Handle<TextLabel> title, tagline, badge, countdown, closeIcon;
    double shownAt = 0;
    Press press = Press::none;
  };

  Core(World& w, UrlOpener* u, DesktopAdsConfig c) : world(w), urls(u), config(std::move(c)) {}

  World& world;
  UrlOpener* urls;
  DesktopAdsConfig config;
  Handle<AdsDriver> driver;
  std::vector<Timer> timers;
  std::map<uint64_t, DesktopInterstitial*> ads;
  uint64_t nextId = 1;
  uint64_t shownId = 0;
  int shownCount = 0;
  Overlay overlay;
  TexturePtr solid, disc, plainCard;

  void ensureDriver(const std::shared_ptr<Core>& self);
  void after(float seconds, std::function<void()> run);
  void tick();
  bool present(uint64_t id);
  void layout();
  void trackPointer();
  void closeShown();
  void removeOverlay();
  GameObject* makeChild(const std::string& name, Transform& parent, Vec3 localPosition);
};

class DesktopInterstitial : public InterstitialAd {
 public:
  using AdState = DesktopAds::Core::AdState;

  DesktopInterstitial(std::shared_ptr<DesktopAds::Core> core, uint64_t id, std::string unit)
      : core_(std::move(core)), id_(id), unit_(std::move(unit)) {}
  ~DesktopInterstitial() override { destroy(); }

  const std::string& adUnitId() const override { return unit_; }

  void loadAd(const AdRequest&) override {
    auto core = core_.lock();
    if (!core || state_ != AdState::created) return;
    state_ = AdState::loading;
    core->after(core->config.loadSeconds, [weak = core_, id = id_] {
      auto c = weak.lock();
      if (!c) return;
      auto it = c->ads.find(id);
      if (it != c->ads.end()) it->second->finishLoading();
    });
  }

  bool isLoaded() const override { return state_ == AdState::loaded; }

  void show() override {
    auto core = core_.lock();
    if (!core || state_ != AdState::loaded) return;
    if (core->shownId != 0) {
      logWarning("advert not shown: another advert is on screen");
      return;
    }
    if (!core->present(id_)) return;
    state_ = AdState::showing;
    raise(onAdOpened);
  }

  void destroy() override {
    if (state_ == AdState::destroyed) return;
    if (auto core = core_.lock()) {
      if (core->shownId == id_) {
        core->removeOverlay();
        core->shownId = 0;
      }
      core->ads.erase(id_);
    }
    state_ = AdState::destroyed;
  }

  void finishLoading() {
    if (state_ != AdState::loading) return;
    state_ = AdState::loaded;
    raise(onAdLoaded);
  }

  // The user closed it; the handlers may destroy this advert.
  void closed() {
    state_ = AdState::closed;
    raise(onAdClosed);
  }

 private:
  std::weak_ptr<DesktopAds::Core> core_;
  uint64_t id_;
  std::string unit_;
  AdState state_ = AdState::created;
};

void AdsDriver::update() {
  if (auto c = core.lock()) c->tick();
}

void DesktopAds::Core::ensureDriver(const std::shared_ptr<Core>& self) {
  if (driver) return;
  GameObject* go = world.createObject("adsSdk");
  go->transform().setPosition(kAdvertOrigin);
  go->setLayer(DesktopAds::kLayer);
  go->dontDestroyOnLoad();
  AdsDriver* d = go->addComponent<AdsDriver>();
  d->core = self;
  driver = handleOf(d);
}

void DesktopAds::Core::after(float seconds, std::function<void()> run) {
  timers.push_back({world.time() + seconds, world.frameCount(), std::move(run)});
}

void DesktopAds::Core::tick() {
  std::vector<std::function<void()>> due;
  for (auto it = timers.begin(); it != timers.end();) {
    if (world.frameCount() > it->afterFrame && world.time() >= it->due) {
      due.push_back(std::move(it->run));
      it = timers.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& run : due) run();
  if (shownId != 0) {
    layout();
    trackPointer();
  }
}

GameObject* DesktopAds::Core::makeChild(const std::string& name, Transform& parent,
                                        Vec3 localPosition) {
  GameObject* go = world.createObject(name, &parent);
  go->setLayer(DesktopAds::kLayer);
  go->transform().setLocalPosition(localPosition);
  return go;
}

bool DesktopAds::Core::present(uint64_t id) {
  GameObject* holder = driver ? &driver->gameObject() : nullptr;
  if (!holder) {
    logError("advert not shown: the advertising SDK has no scene object");
    return false;
  }
  if (!solid) solid = solidTexture();
  if (!disc) disc = discTexture();
  if (!plainCard && !config.creative) plainCard = plainCardTexture();

  shownId = id;
  ++shownCount;
  overlay = Overlay{};
  overlay.shownAt = world.time();

  GameObject* root = makeChild("adOverlay", holder->transform(), {});
  overlay.root = handleOf(root);
  Transform& r = root->transform();

  GameObject* cam = makeChild("cameraAd", r, {0, 0, -10});
  Camera* camera = cam->addComponent<Camera>();
  camera->setOrthographicSize(kViewHalfHeight);
  camera->setDepth(1000);
  camera->setCullingMask(1u << DesktopAds::kLayer);
  camera->setClearColor(Color{0.02f, 0.02f, 0.04f, 1});
  overlay.camera = handleOf(camera);

  // Takes every touch on the screen, so nothing behind the advert reacts to it.
  GameObject* shield = makeChild("adShield", r, {0, 0, 2});
  overlay.shieldBox = handleOf(shield->addComponent<BoxCollider2D>());

  GameObject* card = makeChild("adCard", r, {0, 0, 1});
  SpriteRenderer* cardSprite = card->addComponent<SpriteRenderer>();
  cardSprite->setSprite(Sprite::fromTexture(config.creative ? config.creative : plainCard));
  overlay.card = handleOf(cardSprite);
  BoxCollider2D* cardBox = card->addComponent<BoxCollider2D>();
  overlay.cardBox = handleOf(cardBox);

  // A dark shape behind a label, as its child.
  auto backdrop = [&](const std::string& name, GameObject& owner, const TexturePtr& shape,
                      Vec2 size) {
    GameObject* back = makeChild(name, owner.transform(), {0, 0, 0.5f});
    SpriteRenderer* sprite = back->addComponent<SpriteRenderer>();
    sprite->setSprite(Sprite::fromTexture(shape));
    sprite->setColor(Color{0, 0, 0, 0.6f});
    const Vec3 drawn = sprite->sprite()->bounds().size();
    back->transform().setLocalScale({size.x / drawn.x, size.y / drawn.y, 1});
  };
  auto label = [&](const std::string& name, const std::string& text, float size, Vec3 at) {
    TextLabel* l = makeChild(name, r, at)->addComponent<TextLabel>();
    l->setText(text);
    l->setCharacterSize(size);
    l->setColor(Color::white());
    return handleOf(l);
  };
  overlay.title = label("adTitle", config.title, 1.0f, {0, 0, 0});
  overlay.title->setBold(true);
  // The creative paints the game's name itself; the label titles only the plain card.
  if (config.creative) overlay.title->gameObject().setActive(false);
  overlay.tagline = label(
      "adTagline", serviceText(world, serviceTextId::kAdTagline, config.tagline), 0.42f, {0, 0, 0});
  overlay.badge =
      label("adBadge", serviceText(world, serviceTextId::kAdBadge, "Ad"), 0.3f, {0, 0, -1});
  // Wide enough for the badge's word in every language.
  backdrop("adBadgeBack", overlay.badge->gameObject(), solid,
           {std::max(0.62f, overlay.badge->worldBounds().size().x + 0.3f), 0.4f});
  overlay.countdown = label("adCountdown", "", 0.42f, {0, 0, -1});
  backdrop("adCountdownBack", overlay.countdown->gameObject(), disc,
           {kCloseDiameter, kCloseDiameter});
  // Where the close button will be: a tap there during the count-down is no tap on the card.
  overlay.countdownBox = handleOf(overlay.countdown->gameObject().addComponent<BoxCollider2D>());

  GameObject* close = makeChild("adClose", r, {0, 0, -2});
  SpriteRenderer* closeSprite = close->addComponent<SpriteRenderer>();
  closeSprite->setSprite(Sprite::fromTexture(disc));
  closeSprite->setColor(Color{0, 0, 0, 0.6f});
  overlay.close = handleOf(closeSprite);
  overlay.closeBox = handleOf(close->addComponent<BoxCollider2D>());
  TextLabel* icon =
      makeChild("adCloseIcon", close->transform(), {0, 0, -0.1f})->addComponent<TextLabel>();
  icon->setText("\xC3\x97");  // multiplication sign
  icon->setColor(Color::white());
  overlay.closeIcon = handleOf(icon);
  close->setActive(false);

  layout();
  return true;
}

void DesktopAds::Core::layout() {
  Camera* camera = overlay.camera.get();
  if (!camera) return;
  const float aspect = camera->aspect() > 0 ? camera->aspect() : kCardAspect;
  const float viewH = kViewHalfHeight * 2, viewW = viewH * aspect;

  if (BoxCollider2D* box = overlay.shieldBox.get()) box->setSize({viewW, viewH});

  // The card keeps its shape and fits the screen; the clear colour fills the rest.
  float cardW = std::min(viewW, viewH * kCardAspect), cardH = cardW / kCardAspect;
  if (SpriteRenderer* card = overlay.card.get()) {
    const Bounds local = card->sprite()->bounds();
    const float w = local.size().x > 0 ? local.size().x : 1,
                h = local.size().y > 0 ? local.size().y : 1;
    if (config.creative) {
      const float s = std::min(viewW / w, viewH / h);
      cardW = w * s;
      cardH = h * s;
    }
    card->transform().setLocalScale({cardW / w, cardH / h, 1});
    if (BoxCollider2D* box = overlay.cardBox.get()) box->setSize({w, h});
  }
  if (TextLabel* t = overlay.title.get()) t->transform().setLocalPosition({0, cardH * 0.36f, 0});
  if (TextLabel* t = overlay.tagline.get()) t->transform().setLocalPosition({0, -cardH * 0.40f, 0});
  const Vec3 corner{viewW * 0.5f - 0.65f, viewH * 0.5f - 0.65f, -1};
  if (TextLabel* t = overlay.badge.get())
    t->transform().setLocalPosition({-viewW * 0.5f + 0.55f, viewH * 0.5f - 0.45f, -1});
  if (TextLabel* t = overlay.countdown.get()) t->transform().setLocalPosition(corner);

  if (SpriteRenderer* close = overlay.close.get()) {
    Transform& ct = close->transform();
    const float spriteW = close->sprite()->bounds().size().x;
    const float s = kCloseDiameter / (spriteW > 0 ? spriteW : 1);
    ct.setLocalPosition({corner.x, corner.y, -2});
    ct.setLocalScale({s, s, 1});
    // A touch target larger than the drawn disc.
    if (BoxCollider2D* box = overlay.closeBox.get()) box->setSize({spriteW * 1.4f, spriteW * 1.4f});
    if (BoxCollider2D* box = overlay.countdownBox.get())
      box->setSize({kCloseDiameter * 1.4f, kCloseDiameter * 1.4f});
    if (TextLabel* icon = overlay.closeIcon.get()) icon->setCharacterSize(0.6f / s);
  }

  const double left = config.closeDelaySeconds - (world.time() - overlay.shownAt);
  const bool closable = left <= 0;
  if (TextLabel* t = overlay.countdown.get()) {
    t->gameObject().setActive(!closable);
    t->setText(std::to_string(static_cast<int>(std::ceil(left))));
  }
  if (SpriteRenderer* close = overlay.close.get()) close->gameObject().setActive(closable);
}

void DesktopAds::Core::trackPointer() {
  Camera* camera = overlay.camera.get();
  if (!camera) return;
  const InputState& in = world.input();
  const bool closable = overlay.close && overlay.close->gameObject().activeInHierarchy();
  if (in.backDown && closable) {
    closeShown();
    return;
  }
  const Vec2 p = camera->screenToWorldPoint({in.pointer.x, in.pointer.y, 0}).xy();
  if (in.pointerDown) {
    overlay.press = hits(overlay.closeBox, p)       ? Press::close
                    : hits(overlay.countdownBox, p) ? Press::none
                    : hits(overlay.cardBox, p)      ? Press::card
                                                    : Press::none;
  }
  if (!in.pointerUp) return;
  const Press press = overlay.press;
  overlay.press = Press::none;
  if (press == Press::close && hits(overlay.closeBox, p)) {
    closeShown();
  } else if (press == Press::card && hits(overlay.cardBox, p) && !config.clickUrl.empty()) {
    if (urls)
      urls->openUrl(config.clickUrl);
    else
      logWarning("advert click not followed: no URL opener is installed");
  }
}

void DesktopAds::Core::closeShown() {
  const uint64_t id = shownId;
  removeOverlay();
  shownId = 0;
  auto it = ads.find(id);
  if (it != ads.end()) it->second->closed();
}

void DesktopAds::Core::removeOverlay() {
  if (GameObject* root = overlay.root.get()) world.destroy(root);
  overlay = Overlay{};
}

DesktopAds::DesktopAds(World& world, UrlOpener* urls, DesktopAdsConfig config)
    : core_(std::make_shared<Core>(world, urls, std::move(config))) {}

DesktopAds::~DesktopAds() {
  // The driver object belongs to the world, which may already be gone; the handle knows.
  if (AdsDriver* d = core_->driver.get()) core_->world.destroy(&d->gameObject());
}

void DesktopAds::initialize(std::function<void(const AdsInitStatus&)> onComplete) {
  core_->ensureDriver(core_);
  core_->after(core_->config.startSeconds, [done = std::move(onComplete)] {
    if (done) done(AdsInitStatus{true, "house adverts, no network"});
  });
}

std::unique_ptr<InterstitialAd> DesktopAds::createInterstitial(const std::string& adUnitId) {
  core_->ensureDriver(core_);
  const uint64_t id = core_->nextId++;
  auto ad = std::make_unique<DesktopInterstitial>(core_, id, adUnitId);
  core_->ads[id] = ad.get();
  return ad;
}

bool DesktopAds::showing() const {
  return core_->shownId != 0;
}
int DesktopAds::shownCount() const {
  return core_->shownCount;
}

}  // namespace tv
