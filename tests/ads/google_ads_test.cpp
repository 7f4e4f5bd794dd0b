/*
 * Checks how the GoogleAds component drives an advert service: it starts the service, requests an
 * advert when start-up completes, shows it on demand and requests the next when it closes. The
 * fake SDK moves only when told to, so a test can stop between any two of these steps. One
 * component stays in charge across scene loads and is reached through GoogleAds::Instance; a later
 * copy removes itself. The state dump reports the same cycle from outside.
 */
#include "ads/google_ads.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/host/state_dump.h"
#include "platform/scene/world.h"
#include "platform/services/fake/fake_ads.h"

using namespace tarvik;
using AdState = tv::FakeAds::AdState;

namespace {

constexpr const char* kUnit = "unit-android";

// A world with the scripted SDK and a scene "Main" that holds one advert object.
struct AdsWorld {
  tv::World world;
  tv::FakeAds sdk;
  tv::StateDump dump;
  // Counts how often the scene was built, so that a reload test can prove the builder ran again.
  int builds = 0;

  AdsWorld() {
    // Both services must be in place before the scene loads, since the component starts the SDK as
    // the scene comes up.
    world.provide<tv::AdsService>(&sdk);
    world.provide<tv::StateDump>(&dump);
    world.registerScene("Main", [this](tv::World& w) {
      ++builds;
      tv::GameObject* go = w.createObject("googleAds");
      auto* ads = go->addComponent<GoogleAds>();
      ads->appIdAndroidIntertial = kUnit;
      // Differs from the Android id, so the recorded requests show which of the two was used.
      ads->appIdIOSIntertial = "unit-ios";
      w.createObject("sceneContent");
    });
    world.loadScene("Main");
    frame();
  }
  void frame() { world.runFrame(1 / 60.0f); }
  // Start-up done and the first advert loaded.
  void bringUpLoadedAdvert() {
    ASSERT_TRUE(sdk.completeInitialization());
    ASSERT_EQ(sdk.finishLoading(true), 1);
  }
  int advertObjects() const {
    return static_cast<int>(world.findObjectsOfType<GoogleAds>(true).size());
  }
};

}  // namespace

TEST(GoogleAds, StartsTheSdkAndRequestsAnAdvertOnceStartUpCompletes) {
  AdsWorld t;
  EXPECT_TRUE(t.sdk.appPausesDuringAds());
  EXPECT_EQ(t.sdk.initializeCalls(), 1);
  EXPECT_EQ(t.sdk.createdCount(), 0);                // nothing before the start-up has completed
  ASSERT_TRUE(t.sdk.completeInitialization(false));  // the status is not examined
  EXPECT_EQ(t.sdk.loadRequests(), std::vector<std::string>{kUnit});
  EXPECT_EQ(t.sdk.state(0), AdState::loading);
}

TEST(GoogleAds, ShowBeforeTheAdvertHasLoadedShowsNothingAndRequestsNothing) {
  AdsWorld t;
  GoogleAds::Instance->ShowInterstitial();  // before start-up completed
  ASSERT_TRUE(t.sdk.completeInitialization());
  GoogleAds::Instance->ShowInterstitial();  // while loading
  EXPECT_EQ(t.sdk.showCount(), 0);
  // This one request comes from the start-up; neither early call to show added another.
  EXPECT_EQ(t.sdk.loadRequests().size(), 1u);
  EXPECT_EQ(t.sdk.createdCount(), 1);
}

TEST(GoogleAds, ShowsTheLoadedAdvertAndRequestsTheNextAfterItCloses) {
  AdsWorld t;
  t.bringUpLoadedAdvert();
  GoogleAds::Instance->ShowInterstitial();
  EXPECT_EQ(t.sdk.showCount(), 1);
  EXPECT_EQ(t.sdk.shownIndex(), 0);
  EXPECT_EQ(t.sdk.loadRequests().size(), 1u);  // showing asks for nothing

  ASSERT_TRUE(t.sdk.closeShown());
  EXPECT_EQ(t.sdk.state(0), AdState::destroyed);  // the closed advert is released
  // No frame runs in between: the close event itself releases advert 0 and requests advert 1.
  EXPECT_EQ(t.sdk.state(1), AdState::loading);
  EXPECT_EQ(t.sdk.loadRequests(), (std::vector<std::string>{kUnit, kUnit}));

  GoogleAds::Instance->ShowInterstitial();  // the next one is not loaded yet
  EXPECT_EQ(t.sdk.showCount(), 1);
  ASSERT_EQ(t.sdk.finishLoading(true), 1);
  GoogleAds::Instance->ShowInterstitial();
  EXPECT_EQ(t.sdk.showCount(), 2);
  EXPECT_EQ(t.sdk.shownIndex(), 1);
}

TEST(GoogleAds, AFailedLoadIsNotRetriedAndShowsNothing) {
  tv::setLogQuiet(true);
  // The logged lines are shared by all tests in the process, so they are emptied before this world
  // can write any.
  tv::clearLoggedLines();
  AdsWorld t;
  ASSERT_TRUE(t.sdk.completeInitialization());
  ASSERT_EQ(t.sdk.finishLoading(false, "no fill"), 1);
  // Half a second of frames, to give a retry the chance to show itself.
  for (int i = 0; i < 30; ++i) t.frame();
  GoogleAds::Instance->ShowInterstitial();
  EXPECT_EQ(t.sdk.state(0), AdState::failed);
  EXPECT_EQ(t.sdk.createdCount(), 1);
  EXPECT_EQ(t.sdk.loadRequests().size(), 1u);
  EXPECT_EQ(t.sdk.showCount(), 0);
  const auto lines = tv::loggedLines();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const std::string& l) { return l.find("no fill") != std::string::npos; }),
      1);
  tv::setLogQuiet(false);
}

TEST(GoogleAds, ReloadKeepsTheFirstInstanceWithItsLoadedAdvert) {
  AdsWorld t;
  t.bringUpLoadedAdvert();
  GoogleAds* first = GoogleAds::Instance.get();
  ASSERT_NE(first, nullptr);
  // Kept as a plain address, to tell after the reload whether it is still the same advert and not
  // an equal new one.
  tv::InterstitialAd* advert = first->interstitial.get();

  t.world.loadScene("Main");
  t.frame();
  EXPECT_EQ(t.builds, 2);
  EXPECT_EQ(t.world.find("sceneContent") != nullptr, true);  // the scene was built anew
  EXPECT_EQ(GoogleAds::Instance.get(), first);
  EXPECT_EQ(first->interstitial.get(), advert);
  EXPECT_EQ(t.advertObjects(), 1);        // the copy removed itself
  EXPECT_EQ(t.sdk.initializeCalls(), 1);  // and started nothing
  EXPECT_EQ(t.sdk.createdCount(), 1);

  first->ShowInterstitial();
  EXPECT_EQ(t.sdk.showCount(), 1);
}

TEST(GoogleAds, ASecondInstanceDestroysItsOwnObjectAtCreation) {
  AdsWorld t;
  tv::GameObject* extra = t.world.createObject("lateAds");
  extra->addComponent<GoogleAds>();
  // Taken now because the object is destroyed during the next frame and its pointer must not be
  // used after that.
  const int64_t extraId = extra->id();
  t.frame();
  EXPECT_EQ(t.world.objectById(extraId), nullptr);
  EXPECT_EQ(t.advertObjects(), 1);
  EXPECT_EQ(t.sdk.initializeCalls(), 1);
  EXPECT_EQ(GoogleAds::Instance->gameObject().name(), "googleAds");
}

TEST(GoogleAds, AnInstanceOnAChildObjectBecomesARootThatSurvivesLoads) {
  tv::World world;
  tv::FakeAds sdk;
  world.provide<tv::AdsService>(&sdk);
  world.registerScene("Main", [](tv::World& w) {
    tv::GameObject* holder = w.createObject("services");
    // An object under this holder would go with its scene, so the component has to leave its
    // parent to survive the second load.
    w.createObject("googleAds", &holder->transform())->addComponent<GoogleAds>();
  });
  world.loadScene("Main");
  world.runFrame(1 / 60.0f);
  world.loadScene("Main");
  world.runFrame(1 / 60.0f);
  ASSERT_NE(GoogleAds::Instance.get(), nullptr);
  EXPECT_EQ(GoogleAds::Instance->transform().parent(), nullptr);
  // The second load built another copy under a new holder, and that one must have removed itself.
  EXPECT_EQ(world.findObjectsOfType<GoogleAds>(true).size(), 1u);
}

TEST(GoogleAds, WithoutAnAdvertisingServiceNothingHappensAndOneWarningIsLogged) {
  tv::setLogQuiet(true);
  tv::clearLoggedLines();
  {
    tv::World world;
    world.createObject("googleAds")->addComponent<GoogleAds>();
    world.runFrame(1 / 60.0f);
    GoogleAds::Instance->ShowInterstitial();
    // Asking again must not log again: the start and these two calls together leave one warning.
    GoogleAds::Instance->RequestInterstitial();
    EXPECT_EQ(GoogleAds::Instance->interstitial, nullptr);
  }
  EXPECT_EQ(tv::loggedLines().size(), 1u);
  tv::setLogQuiet(false);
}

TEST(GoogleAds, TheStateDumpFollowsTheAdvert) {
  AdsWorld t;
  // Builds a new dump at each call, so every check reads the state of that moment.
  auto advert = [&] { return t.dump.build(t.world)["state"]["advert"]; };
  auto state = [&](const char* field) { return t.dump.build(t.world)["state"][field]; };
  EXPECT_EQ(advert()["state"], "none");
  EXPECT_EQ(state("adLoaded"), false);
  ASSERT_TRUE(t.sdk.completeInitialization());
  EXPECT_EQ(advert()["state"], "loading");
  t.sdk.finishLoading(true);
  EXPECT_EQ(advert()["state"], "loaded");
  EXPECT_EQ(state("adLoaded"), true);
  GoogleAds::Instance->ShowInterstitial();
  EXPECT_EQ(advert()["state"], "showing");
  EXPECT_EQ(advert()["shown"], 1);
  EXPECT_EQ(state("adsShown"), 1);
  t.sdk.closeShown();
  EXPECT_EQ(advert()["state"], "loading");
  // A failed load logs a line, which is kept out of the test output.
  tv::setLogQuiet(true);
  t.sdk.finishLoading(false);
  tv::setLogQuiet(false);
  EXPECT_EQ(advert()["state"], "failed");
  // The count belongs to the component and not to one advert: it stays 1 though the shown advert
  // was replaced and the new one failed.
  EXPECT_EQ(advert()["shown"], 1);
}
