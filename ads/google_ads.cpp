/*
 * Keeps a cycle of interstitial adverts going. awake claims Instance, start initialises the
 * service, and the service's completion call requests the first advert; closing an advert requests
 * the next. The callbacks hold a Handle instead of a plain pointer, so one that comes after the
 * component is gone never touches it.
 */
#include "ads/google_ads.h"

#include "platform/core/log.h"
#include "platform/host/state_dump.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace tarvik {

tv::Handle<GoogleAds> GoogleAds::Instance;

void GoogleAds::awake() {
  if (GoogleAds* first = Instance.get(); first && first != this) {
    // A second copy never takes Instance, and this flag keeps its start() from initialising the
    // service again.
    duplicate_ = true;
    world().destroy(&gameObject());
    return;
  }
  Instance = tv::handleOf(this);
  // Only root objects survive a load.
  if (transform().parent()) transform().detach();
  gameObject().dontDestroyOnLoad();
  addDumpFields();
}

void GoogleAds::addDumpFields() {
  tv::StateDump* dump = world().service<tv::StateDump>();
  if (!dump) return;
  dump->setField("advert", *this, [self = tv::handleOf(this)] {
    // An empty value says that the component is gone, where adsShown gives 0 and adLoaded gives
    // false.
    if (!self) return tv::Json();
    return tv::Json{{"state", self->advertState_}, {"shown", self->advertsShown_}};
  });
  dump->setField("adsShown", *this, [self = tv::handleOf(this)] {
    return self ? tv::Json(self->advertsShown_) : tv::Json(0);
  });
  dump->setField("adLoaded", *this, [self = tv::handleOf(this)] {
    return tv::Json(self && self->interstitial && self->interstitial->isLoaded());
  });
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
    // Both InitADS and RequestInterstitial come through here, so the flag holds a missing service
    // to one warning.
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
  // Set before the service is asked, so that getting no advert leaves "none" and not the state of
  // the former one.
  advertState_ = "none";
  interstitial = ads->createInterstitial(adUnitId);
  if (!interstitial) {
    tv::logWarning("the advertising service made no advert for unit '" + adUnitId + "'");
    return;
  }
  const tv::Handle<GoogleAds> self = tv::handleOf(this);
  interstitial->onAdClosed += [self] {
    if (GoogleAds* me = self.get()) me->HandleInterstitialClosed();
  };
  interstitial->onAdLoaded += [self] {
    if (GoogleAds* me = self.get()) me->advertState_ = "loaded";
  };
  interstitial->onAdOpened += [self] {
    if (GoogleAds* me = self.get()) {
      me->advertState_ = "showing";
      // Counted when the advert opens, so a call to show() that brings nothing on screen adds
      // nothing.
      ++me->advertsShown_;
    }
  };
  // A failed advert is not asked for again; the next start of the app tries anew.
  interstitial->onAdFailedToLoad += [self, adUnitId](const std::string& cause) {
    if (GoogleAds* me = self.get()) me->advertState_ = "failed";
    tv::logWarning("advert for unit '" + adUnitId + "' failed to load: " + cause);
  };
  // The handlers are attached and the state is set before loadAd, so a result that arrives during
  // the call is neither missed nor overwritten by "loading".
  advertState_ = "loading";
  interstitial->loadAd(tv::AdRequest{});
}

void GoogleAds::ShowInterstitial() {
  if (interstitial && interstitial->isLoaded()) interstitial->show();
}

void GoogleAds::HandleInterstitialClosed() {
  RequestInterstitial();
}

}  // namespace tarvik
