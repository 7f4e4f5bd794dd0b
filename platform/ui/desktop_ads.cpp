#include "platform/ui/desktop_ads.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/log.h"
#include "platform/image/shape_gradient.h"
#include "platform/physics/colliders.h"
#include "platform/render/renderers.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/services/url_opener.h"
#include "platform/ui/desktop_overlay.h"
#include "platform/ui/overlay_focus.h"
#include "platform/ui/theme.h"
#include "platform/ui/world_service_texts.h"

namespace tv {

namespace {

// Above the app and its other screens.
constexpr float kDepth = 1000.0f;
constexpr float kCardAspect = 9.0f / 16.0f;
constexpr float kCloseDiameter = 0.9f;
// A touch target larger than the drawn button.
constexpr float kCloseTouch = kCloseDiameter * 1.4f;
constexpr float kCardTitleSize = 1.0f;
constexpr Vec2 kBadgeSize{0.62f, 0.4f};
constexpr float kBadgeMargin = 0.24f;                // from the screen's left edge
constexpr float kCardTextWidth = 0.9f;               // of the card's width
constexpr const char* kCloseGlyph = "\xEF\x80\x8D";  // U+F00D

// The plain card: a dusk sky from deep blue at the top to warm amber at the bottom.
TexturePtr plainCardTexture() {
  constexpr int w = 4, h = 256;
  auto t = std::make_shared<Texture2D>(w, h);
  const Gradient dusk{{{0, {0.93f, 0.55f, 0.25f, 1}},
                       {0.5f, {0.45f, 0.22f, 0.42f, 1}},
                       {1, {0.07f, 0.09f, 0.24f, 1}}}};
  for (int y = 0; y < h; ++y) {
    const Color32 c = toColor32(dusk.at(static_cast<float>(y) / (h - 1)));
    for (int x = 0; x < w; ++x) t->setPixel32(x, y, c);
  }
  t->setName("adPlainCard");
  t->apply();
  return t;
}

}  // namespace

class DesktopInterstitial;

struct DesktopAds::Core {
  enum class AdState { created, loading, loaded, failed, showing, closed, destroyed };
  enum class Press { card, close };

  struct Timer {
    double due;
    int64_t afterFrame;
    std::function<void()> run;
  };

  // What is on screen while an advert shows.
  struct Shown {
    Shown(World& world, Transform& parent, double at)
        : screen(world, parent, "adOverlay", DesktopAds::kLayer, kDepth, theme::kNight, "cameraAd"),
          focus(screen),
          shownAt(at) {}
    Overlay screen;
    // On the close button once it shows: the only control the keys reach.
    OverlayFocus focus;
    Handle<SpriteRenderer> card;
    OverlayPanel close;
    Handle<BoxCollider2D> countdownBox;
    Handle<TextLabel> title, tagline, badge, countdown;
    double shownAt;
    float badgeWidth = kBadgeSize.x;
    OverlayPress<Press> press;
  };

  Core(World& w, UrlOpener* u, DesktopAdsConfig c) : world(w), urls(u), config(std::move(c)) {}

  World& world;
  UrlOpener* urls;
  DesktopAdsConfig config;
  Handle<FrameHook> driver;
  std::vector<Timer> timers;
  std::map<uint64_t, DesktopInterstitial*> ads;
  uint64_t nextId = 1;
  uint64_t shownId = 0;
  int shownCount = 0;
  std::optional<Shown> shown;
  TexturePtr plainCard;

  void ensureDriver(const std::shared_ptr<Core>& self);
  void after(float seconds, std::function<void()> run);
  void tick();
  bool present(uint64_t id);
  void layout();
  void trackPointer();
  std::optional<Press> hit(Vec2 p) const;
  void closeShown();
  void removeOverlay();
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

void DesktopAds::Core::ensureDriver(const std::shared_ptr<Core>& self) {
  // Runs the SDK's pending work once a frame, on the main thread.
  if (!driver)
    driver = makeFrameHook(world, "adsSdk", DesktopAds::kLayer, [weak = std::weak_ptr<Core>(self)] {
      if (auto c = weak.lock()) c->tick();
    });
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
  if (shown) {
    layout();
    trackPointer();
  }
}

bool DesktopAds::Core::present(uint64_t id) {
  FrameHook* hook = driver.get();
  if (!hook) {
    logError("advert not shown: the advertising SDK has no scene object");
    return false;
  }
  if (!plainCard && !config.creative) plainCard = plainCardTexture();

  shownId = id;
  ++shownCount;
  Shown& s = shown.emplace(world, hook->transform(), world.time());
  Overlay& o = s.screen;

  GameObject* card = o.add("adCard", {0, 0, 1});
  SpriteRenderer* cardSprite = card->addComponent<SpriteRenderer>();
  cardSprite->setSprite(Sprite::fromTexture(config.creative ? config.creative : plainCard));
  card->addComponent<BoxCollider2D>();
  s.card = handleOf(cardSprite);

  s.title = handleOf(o.label("adTitle", config.title, {}, kCardTitleSize, theme::kText));
  s.title->setBold(true);
  // The creative paints the game's name itself; the label titles only the plain card.
  if (config.creative) s.title->gameObject().setActive(false);
  s.tagline =
      handleOf(o.label("adTagline", serviceText(world, serviceTextId::kAdTagline, config.tagline),
                       {}, theme::kHeadingSize, theme::kText));

  // The badge and the count-down on dark shapes, so that they read on any art.
  TextLabel* badge = o.label("adBadge", serviceText(world, serviceTextId::kAdBadge, "Ad"),
                             {0, 0, -1}, theme::kBodySize, theme::kText);
  s.badge = handleOf(badge);
  // Wide enough for the badge's word in every language.
  s.badgeWidth = std::max(kBadgeSize.x, badge->worldBounds().size().x + 0.3f);
  o.panel("adBadgeBack", {0, 0, 0.5f}, s.badgeWidth, kBadgeSize.y, theme::kScrim,
          theme::pillRadius(kBadgeSize.y), &badge->transform());
  TextLabel* countdown = o.label("adCountdown", "", {0, 0, -1}, theme::kHeadingSize, theme::kText);
  s.countdown = handleOf(countdown);
  o.panel("adCountdownBack", {0, 0, 0.5f}, kCloseDiameter, kCloseDiameter, theme::kScrim,
          kCloseDiameter / 2, &countdown->transform());
  // Where the close button will be: a tap there during the count-down is no tap on the card.
  BoxCollider2D* countdownBox = countdown->gameObject().addComponent<BoxCollider2D>();
  countdownBox->setSize({kCloseTouch, kCloseTouch});
  s.countdownBox = handleOf(countdownBox);

  s.close = o.button("adClose", {0, 0, -2}, kCloseDiameter, kCloseDiameter, theme::kScrim,
                     kCloseDiameter / 2, {.icon = kCloseGlyph, .textSize = theme::kBodySize});
  o.giveRim(s.close, theme::kSurfaceRim);
  s.close->gameObject().setActive(false);

  layout();
  return true;
}

void DesktopAds::Core::layout() {
  Shown& s = *shown;
  const float viewW = s.screen.viewWidth(), viewH = s.screen.viewHeight();

  // The card keeps its shape and fits the screen; the backdrop fills the rest.
  float cardW = std::min(viewW, viewH * kCardAspect), cardH = cardW / kCardAspect;
  if (SpriteRenderer* card = s.card.get()) {
    const Bounds local = card->sprite()->bounds();
    const float w = local.size().x > 0 ? local.size().x : 1,
                h = local.size().y > 0 ? local.size().y : 1;
    if (config.creative) {
      const float k = std::min(viewW / w, viewH / h);
      cardW = w * k;
      cardH = h * k;
    }
    card->transform().setLocalScale({cardW / w, cardH / h, 1});
    if (auto* box = card->getComponent<BoxCollider2D>()) box->setSize({w, h});
  }
  // The card's words stay on the card, however long the app's texts make them.
  if (TextLabel* t = s.title.get()) {
    t->transform().setLocalPosition({0, cardH * 0.36f, 0});
    Overlay::fitLabel(*t, kCardTitleSize, cardW * kCardTextWidth);
  }
  if (TextLabel* t = s.tagline.get()) {
    t->transform().setLocalPosition({0, -cardH * 0.40f, 0});
    Overlay::fitLabel(*t, theme::kHeadingSize, cardW * kCardTextWidth);
  }
  const Vec3 corner{viewW * 0.5f - 0.65f, viewH * 0.5f - 0.65f, -1};
  // The badge's left end keeps its margin, however wide its word.
  if (TextLabel* t = s.badge.get())
    t->transform().setLocalPosition(
        {-viewW * 0.5f + kBadgeMargin + s.badgeWidth / 2, viewH * 0.5f - 0.45f, -1});
  if (TextLabel* t = s.countdown.get()) t->transform().setLocalPosition(corner);
  if (SpriteRenderer* close = s.close.get()) {
    close->transform().setLocalPosition({corner.x, corner.y, -2});
    if (auto* box = close->getComponent<BoxCollider2D>()) box->setSize({kCloseTouch, kCloseTouch});
  }

  const double left = config.closeDelaySeconds - (world.time() - s.shownAt);
  const bool closable = left <= 0;
  if (TextLabel* t = s.countdown.get()) {
    t->gameObject().setActive(!closable);
    t->setText(std::to_string(static_cast<int>(std::ceil(left))));
  }
  if (SpriteRenderer* close = s.close.get()) close->gameObject().setActive(closable);
}

std::optional<DesktopAds::Core::Press> DesktopAds::Core::hit(Vec2 p) const {
  const Shown& s = *shown;
  if (s.screen.hits(s.close, p)) return Press::close;
  if (s.screen.hits(s.countdownBox.get(), p)) return std::nullopt;
  if (const SpriteRenderer* card = s.card.get();
      card && s.screen.hits(card->getComponent<BoxCollider2D>(), p))
    return Press::card;
  return std::nullopt;
}

void DesktopAds::Core::trackPointer() {
  Shown& s = *shown;
  // The app keeps its input: the shield takes its touches, and its keys wait while an
  // advert shows.
  const OverlayInput in = s.screen.readInput();
  const bool closable = s.close && s.close->gameObject().activeInHierarchy();
  if (in.back && closable) {
    closeShown();
    return;
  }
  s.focus.track(in);
  if (s.focus.keyUp()) {
    const std::optional<Press> pressed = s.press.pressed();
    Overlay::setPressed(s.close, false);
    if (s.press.up(pressed) == Press::close) {
      closeShown();
      return;
    }
  }
  if (const FocusMove move = focusMove(in.key); closable && move != FocusMove::none) {
    // The key is spent here: the app must not take the same Enter once the advert has gone.
    world.input().key.reset();
    if (move == FocusMove::press && s.focus.at()) {
      // Down now and up in the next frame, as a quick tap goes, so it shows its press.
      s.press.down(Press::close);
      Overlay::setPressed(s.close, true);
      s.focus.keyDown();
    }
    if (move != FocusMove::press) s.focus.moveTo(0);
  }
  s.focus.draw(closable ? &s.close : nullptr);
  if (in.down) {
    s.press.down(hit(in.point));
    Overlay::setPressed(s.close, s.press.pressed() == Press::close);
  }
  if (!in.up) return;
  Overlay::setPressed(s.close, false);
  const std::optional<Press> tapped = s.press.up(hit(in.point));
  if (tapped == Press::close) {
    closeShown();
  } else if (tapped == Press::card && !config.clickUrl.empty()) {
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
  shown.reset();
}

DesktopAds::DesktopAds(World& world, UrlOpener* urls, DesktopAdsConfig config)
    : core_(std::make_shared<Core>(world, urls, std::move(config))) {}

DesktopAds::~DesktopAds() {
  // The driver object belongs to the world, which may already be gone; the handle knows.
  core_->shown.reset();
  if (FrameHook* h = core_->driver.get()) {
    h->tick = nullptr;
    core_->world.destroy(&h->gameObject());
  }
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
