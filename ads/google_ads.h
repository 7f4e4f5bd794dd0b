// Keeps one full-screen advert loaded and shows it on request. One instance serves the whole
// run: it survives scene loads, and a copy that a reloaded scene brings removes itself.
#pragma once

#include <memory>
#include <string>

#include "platform/core/handle.h"
#include "platform/scene/component.h"
#include "platform/services/ads.h"

namespace tarvik {

class GoogleAds : public tv::Component {
 public:
  // Advert unit of the interstitial on Android; every request uses it. Set in the scene.
  std::string appIdAndroidIntertial;
  // Advert unit for iOS; kept with the scene, not used by this build.
  std::string appIdIOSIntertial;
  // The advert now loading, loaded or shown.
  std::unique_ptr<tv::InterstitialAd> interstitial;

  static tv::Handle<GoogleAds> Instance;

  void awake() override;
  void start() override;
  void onDestroy() override;

  void InitADS();
  void OnInitComplete(const tv::AdsInitStatus& status);
  void RequestInterstitial();
  // Shows the advert when it has loaded; otherwise nothing. Never requests one itself.
  void ShowInterstitial();
  void HandleInterstitialClosed();

  // Where the advert stands, for the state dump: "none", "loading", "loaded", "failed" or
  // "showing"; and how many adverts went on screen.
  const char* advertState() const { return advertState_; }
  int advertsShown() const { return advertsShown_; }

 private:
  tv::AdsService* sdk();
  void addDumpFields();
  const char* advertState_ = "none";
  int advertsShown_ = 0;
  bool duplicate_ = false;
  bool warnedNoSdk_ = false;
};

}  // namespace tarvik
