#include "ads/google_ads.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace tarvik {

tv::Handle<GoogleAds> GoogleAds::Instance;

void GoogleAds::awake() {
  if (GoogleAds* first = Instance.get(); first && first != this) {
    duplicate_ = true;
    world().destroy(&gameObject());
    return;
  }
  Instance = tv::handleOf(this);
  // Only root objects survive a load.
  if (transform().parent()) transform().detach();
  gameObject().dontDestroyOnLoad();
}

void GoogleAds::start() {
  if (!duplicate_) InitADS();
}

void GoogleAds::onDestroy() {
  if (interstitial) interstitial->destroy();
  interstitial.reset();
}

tv::AdsService* GoogleAds::sdk() {
  tv::AdsService* service = world().service<tv::AdsService>();
  if (!service && !warnedNoSdk_) {
    warnedNoSdk_ = true;
    tv::logWarning("adverts are off: no advertising service is installed");
  }
  return service;
}

void GoogleAds::InitADS() {
  tv::AdsService* ads = sdk();
  if (!ads) return;
  ads->setAppPausesDuringAds(true);
  const tv::Handle<GoogleAds> self = tv::handleOf(this);
  ads->initialize([self](const tv::AdsInitStatus& status) {
    if (GoogleAds* me = self.get()) me->OnInitComplete(status);
  });
}

void GoogleAds::OnInitComplete(const tv::AdsInitStatus&) {
  RequestInterstitial();
}

void GoogleAds::RequestInterstitial() {
  tv::AdsService* ads = sdk();
  if (!ads) return;
  const std::string& adUnitId = appIdAndroidIntertial;
  if (interstitial) {
    interstitial->destroy();
    interstitial.reset();
  }
  interstitial = ads->createInterstitial(adUnitId);
  if (!interstitial) {
    tv::logWarning("the advertising service made no advert for unit '" + adUnitId + "'");
    return;
  }
  const tv::Handle<GoogleAds> self = tv::handleOf(this);
  interstitial->onAdClosed += [self] {
    if (GoogleAds* me = self.get()) me->HandleInterstitialClosed();
  };
  // A failed advert is not asked for again; the next start of the app tries anew.
  interstitial->onAdFailedToLoad += [adUnitId](const std::string& cause) {
    tv::logWarning("advert for unit '" + adUnitId + "' failed to load: " + cause);
  };
  interstitial->loadAd(tv::AdRequest{});
}

void GoogleAds::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void GoogleAds::HandleInterstitialClosed() {
  RequestInterstitial();
}

}  // namespace tarvik
