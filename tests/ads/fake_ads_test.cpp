/*
 * Steps the scripted advert SDK by hand: a load or a close happens only when the test calls for
 * it, so the states in between can be examined. Adverts are numbered in order of creation, and the
 * SDK still knows the state of one that has been destroyed.
 */
#include "platform/services/fake/fake_ads.h"

#include <gtest/gtest.h>

using tv::FakeAds;
using AdState = FakeAds::AdState;

TEST(FakeAds, AdvertGoesThroughItsStatesAndFiresItsEvents) {
  FakeAds sdk;
  auto ad = sdk.createInterstitial("u");
  std::vector<std::string> events;
  ad->onAdLoaded += [&] { events.push_back("loaded"); };
  ad->onAdOpened += [&] { events.push_back("opened"); };
  ad->onAdClosed += [&] { events.push_back("closed"); };
  ad->show();  // not loaded: nothing
  EXPECT_EQ(sdk.state(0), AdState::created);
  ad->loadAd({});
  ad->loadAd({});  // only the first request counts
  EXPECT_EQ(sdk.loadRequests().size(), 1u);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(sdk.finishLoading(true), 1);
  EXPECT_TRUE(ad->isLoaded());
  ad->show();
  ad->show();  // an advert shows once
  EXPECT_EQ(sdk.showCount(), 1);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(sdk.closeShown());
  EXPECT_FALSE(sdk.closeShown());
  EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opened", "closed"}));
  EXPECT_EQ(sdk.state(0), AdState::closed);
}

TEST(FakeAds, AHandlerMayDestroyTheAdvertThatFires) {
  FakeAds sdk;
  std::unique_ptr<tv::InterstitialAd> ad = sdk.createInterstitial("u");
  int after = 0;
  ad->onAdClosed += [&] {
    ad->destroy();
    ad = sdk.createInterstitial("u");
  };
  ad->onAdClosed += [&] { ++after; };  // still called: the firing list is a copy
  ad->loadAd({});
  sdk.finishLoading(true);
  ad->show();
  sdk.closeShown();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(sdk.state(0), AdState::destroyed);
  EXPECT_EQ(sdk.state(1), AdState::created);
}

TEST(FakeAds, DestroyedOrFailedAdvertsAreNotAnswered) {
  FakeAds sdk;
  auto a = sdk.createInterstitial("a");
  auto b = sdk.createInterstitial("b");
  a->loadAd({});
  b->loadAd({});
  a->destroy();
  // Two adverts were loading, but the destroyed one no longer counts, so one is answered.
  EXPECT_EQ(sdk.finishLoading(false), 1);
  EXPECT_EQ(sdk.state(1), AdState::failed);
  b->loadAd({});  // a failed advert stays failed
  // Failure is final: the second loadAd() left no request to answer, hence zero.
  EXPECT_EQ(sdk.finishLoading(true), 0);
  EXPECT_EQ(sdk.state(1), AdState::failed);
}

TEST(FakeAds, AdvertsMayOutliveTheSdk) {
  std::unique_ptr<tv::InterstitialAd> ad;
  {
    FakeAds sdk;
    ad = sdk.createInterstitial("u");
  }
  // The SDK is gone, so the request has to be ignored, while the advert still knows its own unit
  // id.
  ad->loadAd({});
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(ad->adUnitId(), "u");
}
