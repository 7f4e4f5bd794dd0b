/*
 * Runs the desktop advert SDK in a simulated world with scripted time and input, and checks what
 * shows on screen, which events fire and which pages open. An advert has to be loaded before it
 * shows; once shown it counts down, then offers a close button that a finger, the back key or the
 * keyboard can use. The fixture ties this together: its frame step advances the world, its pointer
 * driver uses the same step, and handlers on the advert write to one event list. Later tests cover
 * odd lifetimes, scene loads, and the app's own buttons and advert component working alongside the
 * overlay.
 */
#include "platform/ui/desktop_ads.h"

#include <gtest/gtest.h>

#include "ads/google_ads.h"
#include "input/on_button.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/render/renderers.h"
#include "platform/scene/world.h"
#include "platform/services/fake/fake_url_opener.h"
#include "platform/ui/theme.h"
#include "support/pointer_driver.h"

using namespace tv;

namespace {

constexpr float kFrameTime = 1 / 60.0f;
constexpr const char* kClick = "https://play.google.com/store/apps/details?id=app.halvorn.game";

struct AdsFixture : ::testing::Test {
  World world;
  FakeUrlOpener urls;
  // Declared after the world and the opener, because members are initialised in declaration order
  // and this one takes both.
  DesktopAds sdk{world, &urls, DesktopAdsConfig{nullptr, "Halvorn", "Play", kClick}};
  std::vector<std::string> events;
  testing_support::PointerDriver pointer{world, [this] { frame(); }};

  void frame() {
    world.runFrame(kFrameTime);
    // Each of these flags stands for one frame's event, so they are cleared once that frame has
    // run. Left set, one press of the back key would be seen again in every later frame. The
    // keyboard key is not cleared here.
    world.input().pointerDown = world.input().pointerUp = world.input().backDown = false;
  }
  // Counts by the world's clock and runs whole frames, so it stops at the first frame that reaches
  // or passes the target. Zero or less runs no frame.
  void runSeconds(float s) {
    const double end = world.time() + s;
    while (world.time() < end) frame();
  }
  // The handlers go on before the request, so the loaded event is recorded too. They capture the
  // fixture and not the advert, so the event list can still be read after the advert is gone.
  std::unique_ptr<InterstitialAd> loadedAdvert() {
    auto ad = sdk.createInterstitial("unit");
    ad->onAdLoaded += [this] { events.push_back("loaded"); };
    ad->onAdOpened += [this] { events.push_back("opened"); };
    ad->onAdClosed += [this] { events.push_back("closed"); };
    ad->loadAd({});
    runSeconds(0.6f);
    return ad;
  }
  // Screen point of the centre of an object's collider, through the advert's camera.
  Vec2 screenPointOf(const std::string& name) {
    GameObject* go = world.find(name);
    // The overlay has a camera of its own, so its objects must be projected through that one. It
    // exists only while an advert is shown, and the lookups are not checked for null: call this
    // only then.
    Camera* cam = world.find("cameraAd")->getComponent<Camera>();
    return cam->worldToScreenPoint(go->getComponent<Collider2D>()->bounds().center).xy();
  }
  void tapAt(Vec2 p) { pointer.tap(p); }
};

}  // namespace

TEST_F(AdsFixture, StartUpAndLoadingCompleteInLaterFrames) {
  int inits = 0;
  sdk.initialize([&](const AdsInitStatus& s) {
    EXPECT_TRUE(s.ready);
    ++inits;
  });
  EXPECT_EQ(inits, 0);  // never inside the call
  runSeconds(0.2f);
  EXPECT_EQ(inits, 1);

  auto ad = sdk.createInterstitial("unit");
  bool loaded = false;
  ad->onAdLoaded += [&] { loaded = true; };
  ad->loadAd({});
  // One frame is too short for the load to finish, so callers can't count on an advert right after
  // asking for it.
  frame();
  EXPECT_FALSE(ad->isLoaded());
  runSeconds(0.6f);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(ad->adUnitId(), "unit");
}

TEST_F(AdsFixture, AShownAdvertCoversTheScreenAndClosesByItsButtonAfterTheCountDown) {
  auto ad = loadedAdvert();
  ad->show();
  frame();
  EXPECT_TRUE(sdk.showing());
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(sdk.shownCount(), 1);
  Camera* cam = world.find("cameraAd")->getComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(Camera::allCameras(world).back(), cam);  // drawn last, over everything
  // A single bit in the mask: this camera draws the advert's layer and nothing of the app's.
  EXPECT_EQ(cam->cullingMask(), 1u << DesktopAds::kLayer);
  EXPECT_TRUE(world.find("adsSdk")->survivesLoad());
  EXPECT_EQ(world.find("adClose"), nullptr);  // not before the count-down ends
  // The label reads 3 after one frame and 2 after about 1.5 seconds, which fits the seconds left
  // of three, rounded up.
  EXPECT_EQ(world.find("adCountdown")->getComponent<TextLabel>()->text(), "3");

  runSeconds(1.5f);
  EXPECT_EQ(world.find("adCountdown")->getComponent<TextLabel>()->text(), "2");
  tapAt({world.screenWidth() - 60.0f, world.screenHeight() - 60.0f});  // where the button will be
  EXPECT_TRUE(sdk.showing());

  // With the 1.5 seconds before it this makes 3.1, just past the count-down, when the button takes
  // the label's place.
  runSeconds(1.6f);
  ASSERT_NE(world.find("adClose"), nullptr);
  EXPECT_EQ(world.find("adCountdown"), nullptr);
  tapAt(screenPointOf("adClose"));
  EXPECT_FALSE(sdk.showing());
  EXPECT_EQ(world.find("cameraAd"), nullptr);
  EXPECT_EQ(world.find("adCard"), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
  // The tap that closed the advert must not also count as a tap on the card, which would open the
  // page.
  EXPECT_TRUE(urls.opened().empty());
}

TEST_F(AdsFixture, APressThatStartsOnTheCloseButtonShowsButEndsElsewhereDoesNotClose) {
  auto ad = loadedAdvert();
  ad->show();
  runSeconds(3.1f);
  // The button shows its press while the finger is on it, and rests again when it lifts.
  const SpriteRenderer& plate = *world.find("adClose")->getComponent<SpriteRenderer>();
  // The colour is copied while the plate is a reference, so the checks below compare the live
  // colour with the one before the press.
  const Color rest = plate.color();
  pointer.down(screenPointOf("adClose"));
  EXPECT_EQ(plate.color(), theme::pressed(rest));
  // Closing needs both the press and the release on the button; this release is at the centre of
  // the screen.
  pointer.up({world.screenWidth() * 0.5f, world.screenHeight() * 0.5f});
  EXPECT_EQ(plate.color(), rest);
  EXPECT_TRUE(sdk.showing());
  EXPECT_TRUE(urls.opened().empty());  // nor does it count as a tap on the card
}

TEST_F(AdsFixture, TheBackKeyClosesOnlyOnceTheButtonShows) {
  auto ad = loadedAdvert();
  ad->show();
  frame();
  world.input().backDown = true;
  frame();
  EXPECT_TRUE(sdk.showing());
  runSeconds(3.1f);
  // Set again because frame() cleared the first press.
  world.input().backDown = true;
  frame();
  EXPECT_FALSE(sdk.showing());
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdsFixture, TheKeysReachTheCloseButtonOnceItShowsAndSpendTheirKey) {
  auto ad = loadedAdvert();
  ad->show();
  frame();
  // Runs one frame with the key set and tells whether the overlay took it, which shows as an
  // emptied key. The key is then reset by hand, or one that nobody took would be pressed again in
  // the next frame.
  auto press = [&](KeyPress k) {
    world.input().key = k;
    frame();
    const bool spent = !world.input().key.has_value();
    world.input().key.reset();
    return spent;
  };
  // During the count-down the keys reach nothing and stay the app's (which waits).
  EXPECT_FALSE(press({Key::tab}));
  EXPECT_FALSE(press({Key::enter}));
  EXPECT_TRUE(sdk.showing());
  runSeconds(3.1f);
  // Found only while it shows.
  EXPECT_EQ(world.find("adOverlayFocus"), nullptr);
  // Enter before the focus is on the button closes nothing; Tab puts it there.
  EXPECT_TRUE(press({Key::enter}));
  EXPECT_TRUE(sdk.showing());
  EXPECT_TRUE(press({Key::tab}));
  GameObject* ring = world.find("adOverlayFocus");
  ASSERT_NE(ring, nullptr);
  const Bounds around = ring->getComponent<SpriteRenderer>()->worldBounds();
  const Bounds close = world.find("adClose")->getComponent<SpriteRenderer>()->worldBounds();
  EXPECT_NEAR(around.center.x, close.center.x, 1e-3f);
  EXPECT_NEAR(around.center.y, close.center.y, 1e-3f);
  // Same centre but wider, so the ring shows around the button and is not hidden by it.
  EXPECT_GT(around.extents.x, close.extents.x);
  // Space shows the button pressed for a frame, as a finger does, and closes in the next.
  const SpriteRenderer& plate = *world.find("adClose")->getComponent<SpriteRenderer>();
  const Color rest = plate.color();
  EXPECT_TRUE(press({Key::space}));
  EXPECT_TRUE(sdk.showing());
  EXPECT_EQ(plate.color(), theme::pressed(rest));
  frame();
  EXPECT_FALSE(sdk.showing());
  EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdsFixture, TappingTheCardOpensTheGamesPage) {
  auto ad = loadedAdvert();
  ad->show();
  frame();
  tapAt(screenPointOf("adCard"));
  // The page opens once and the advert stays up, so a tap on the card is no way to close it.
  EXPECT_EQ(urls.opened(), std::vector<std::string>{kClick});
  EXPECT_TRUE(sdk.showing());
}

TEST_F(AdsFixture, LongWordsOfThePlainCardStayOnTheCard) {
  // A second SDK in the same world as the fixture's, with texts too long for one line of the card;
  // showing() is therefore asked of this one.
  DesktopAds wordy{world, &urls,
                   DesktopAdsConfig{nullptr, "Halvorn and the Lighthouse at the End of the World",
                                    "Sail, climb and fly through a hundred islands. Play free!"}};
  auto ad = wordy.createInterstitial("unit");
  ad->loadAd({});
  runSeconds(0.6f);
  ad->show();
  frame();
  ASSERT_TRUE(wordy.showing());
  const Bounds card = world.find("adCard")->getComponent<Collider2D>()->bounds();
  for (const char* name : {"adTitle", "adTagline"}) {
    const Bounds words = world.find(name)->getComponent<TextLabel>()->worldBounds();
    EXPECT_GE(words.min().x, card.min().x) << name;
    EXPECT_LE(words.max().x, card.max().x) << name;
  }
}

TEST_F(AdsFixture, AnAdvertShowsOnceAndNotBeforeItHasLoaded) {
  auto ad = sdk.createInterstitial("unit");
  ad->show();
  ad->loadAd({});
  // The load is still under way, so this call is dropped just like the one before the request. Of
  // the four show() calls in this test only the third counts, hence the count of 1 at the end.
  ad->show();
  frame();
  EXPECT_FALSE(sdk.showing());
  runSeconds(0.6f);
  ad->show();
  runSeconds(3.1f);
  tapAt(screenPointOf("adClose"));
  ad->show();
  frame();
  EXPECT_FALSE(sdk.showing());
  EXPECT_EQ(sdk.shownCount(), 1);
}

TEST_F(AdsFixture, DestroyingTheShownAdvertTakesItOffTheScreenAndSilencesIt) {
  auto ad = loadedAdvert();
  ad->show();
  frame();
  ad->destroy();
  frame();
  EXPECT_FALSE(sdk.showing());
  EXPECT_EQ(world.find("cameraAd"), nullptr);
  ad.reset();
  // Four seconds is longer than the count-down, so a closed event still pending from the destroyed
  // advert would have fired by now.
  runSeconds(4);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened"}));
}

TEST_F(AdsFixture, AClosedHandlerMayReplaceTheAdvertAndTheNextOneLoads) {
  std::unique_ptr<InterstitialAd> ad = sdk.createInterstitial("unit");
  int loads = 0;
  // A named std::function, because the closed handler has to call it again: a new advert starts
  // without handlers.
  std::function<void()> wire = [&] {
    ad->onAdLoaded += [&] { ++loads; };
    ad->onAdClosed += [&] {
      ad->destroy();
      // This assignment frees the advert whose closed event is running, so the advert must not
      // touch its own members after raising that event.
      ad = sdk.createInterstitial("unit");
      wire();
      ad->loadAd({});
    };
    ad->loadAd({});
  };
  wire();
  runSeconds(0.6f);
  ad->show();
  runSeconds(3.1f);
  tapAt(screenPointOf("adClose"));
  runSeconds(0.6f);
  // One load for the first advert and one for its replacement.
  EXPECT_EQ(loads, 2);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdsFixture, TheOverlaySurvivesASceneLoad) {
  world.registerScene("Main", [](World& w) { w.createObject("content"); });
  auto ad = loadedAdvert();
  ad->show();
  frame();
  world.loadScene("Main");
  frame();
  EXPECT_TRUE(sdk.showing());
  EXPECT_NE(world.find("cameraAd"), nullptr);
  runSeconds(3.1f);
  tapAt(screenPointOf("adClose"));
  EXPECT_EQ(events.back(), "closed");
}

// The world goes first, then the SDK, with calls on the advert after each. Those calls must do
// nothing rather than reach for what is gone. The SDK also has to accept a null opener.
TEST(DesktopAds, AdvertsAndTheSdkMayOutliveTheWorld) {
  std::unique_ptr<InterstitialAd> ad;
  auto world = std::make_unique<World>();
  auto sdk = std::make_unique<DesktopAds>(*world, nullptr);
  ad = sdk->createInterstitial("unit");
  ad->loadAd({});
  world.reset();
  ad->show();
  ad->destroy();
  sdk.reset();
  EXPECT_FALSE(ad->isLoaded());
}

// With the app's button system: the advert takes the touches meant for what lies under it.
TEST_F(AdsFixture, TouchesDoNotReachTheAppsButtonsUnderTheAdvert) {
  GameObject* camObject = world.createObject("cameraUI");
  camObject->transform().setPosition({0, 0, -10});
  camObject->addComponent<Camera>()->setClearColor(std::nullopt);
  GameObject* button = world.createObject("buttonSave");
  button->addComponent<BoxCollider2D>()->setSize({20, 20});  // the whole screen
  std::vector<std::string> released;
  tarvik::OnButton* buttons = tarvik::OnButton::CreateButtonControl(world);
  buttons->onUpOver += [&](GameObject* go) { released.push_back(go->name()); };
  frame();

  tapAt({540, 960});
  // Shows that the button does get taps without an advert; otherwise its absence from the list
  // later would prove nothing.
  ASSERT_EQ(released, std::vector<std::string>{"buttonSave"});
  auto ad = loadedAdvert();
  ad->show();
  frame();
  released.clear();
  tapAt({540, 300});
  tapAt({30, 30});
  for (const std::string& name : released) EXPECT_NE(name, "buttonSave");
  // Both taps are still reported by the app's button system, but for objects other than the button
  // underneath.
  EXPECT_EQ(released.size(), 2u);
}

TEST_F(AdsFixture, WithGoogleAdsTheAdvertCycleRunsOverSceneReloads) {
  world.provide<AdsService>(&sdk);
  world.registerScene("Main", [](World& w) {
    w.createObject("googleAds")->addComponent<tarvik::GoogleAds>()->appIdAndroidIntertial = "u";
  });
  world.loadScene("Main");
  // Long enough for the start-up and the first load, which come one after the other.
  runSeconds(1);
  // Builds a second advert component, which must leave the first one and its loaded advert in
  // place.
  world.loadScene("Main");
  frame();
  tarvik::GoogleAds* ads = tarvik::GoogleAds::Instance.get();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(ads->interstitial, nullptr);
  EXPECT_TRUE(ads->interstitial->isLoaded());
  ads->ShowInterstitial();
  runSeconds(3.1f);
  tapAt(screenPointOf("adClose"));
  EXPECT_FALSE(sdk.showing());
  // The replacement has been requested but needs time to load, so the advert is ready again only
  // after the next 0.6 seconds.
  EXPECT_FALSE(ads->interstitial->isLoaded());
  runSeconds(0.6f);
  EXPECT_TRUE(ads->interstitial->isLoaded());
  EXPECT_EQ(sdk.shownCount(), 1);
}
