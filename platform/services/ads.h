// The advertising SDK: start-up and full-screen (interstitial) adverts. It behaves as a mobile
// SDK does: start-up and loading complete later, on the main thread, through callbacks and
// events; an advert shows over the whole app and reports when the user has closed it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/event.h"

namespace tv {

// The outcome of the SDK's start-up.
struct AdsInitStatus {
  bool ready = false;
  std::string description;
};

// What an advert is asked for with. The default request carries no targeting and no extras.
struct AdRequest {};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  InterstitialAd() = default;
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  virtual const std::string& adUnitId() const = 0;
  // Starts loading; onAdLoaded or onAdFailedToLoad follows in a later frame. A failed advert
  // stays failed. Only the first request of an advert counts.
  virtual void loadAd(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  // Shows the loaded advert full screen; does nothing unless it is loaded. An advert shows once.
  virtual void show() = 0;
  // Releases the advert (and takes it off the screen); no event fires afterwards.
  virtual void destroy() = 0;

  Event<> onAdLoaded;
  Event<const std::string&> onAdFailedToLoad;  // the cause
  Event<> onAdOpened;
  Event<> onAdClosed;

 protected:
  // Fires a copy of the handler list: a handler may destroy the advert that fires.
  template <class... A, class... Args>
  static void raise(const Event<A...>& event, Args&&... args) {
    const Event<A...> copy = event;
    copy(std::forward<Args>(args)...);
  }
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  // Whether the app pauses while an advert is in front (an iOS option; elsewhere ignored).
  virtual void setAppPausesDuringAds(bool pause) = 0;
  // Starts the SDK; onComplete runs once, in a later frame.
  virtual void initialize(std::function<void(const AdsInitStatus&)> onComplete) = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace tv
