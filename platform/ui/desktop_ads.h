// The desktop's advertising SDK: a house advert (for the maker's other app, say) that the app
// describes in the config. It makes no network request and stores nothing. Start-up and loading
// complete after a short wait of game time; a shown advert is a full-screen card, a screen of the
// desktop's overlay toolkit drawn over everything (camera "cameraAd"), with a close button
// (object "adClose") that appears after a count-down.
// Tapping the close button or the back key (once the button shows) closes it; tapping the card
// opens the advert's page when a click address is configured.
#pragma once

#include <memory>
#include <string>

#include "platform/image/texture.h"
#include "platform/services/ads.h"

namespace tv {

class World;
class UrlOpener;

struct DesktopAdsConfig {
  // Portrait art of the card; without it a plain card is drawn.
  TexturePtr creative;
  // The plain card's title.
  std::string title;
  // Shown where the app's texts have none of their own.
  std::string tagline;
  // Opened when the card is tapped; empty leaves the card inert.
  std::string clickUrl;
  float startSeconds = 0.1f;
  float loadSeconds = 0.5f;
  float closeDelaySeconds = 3.0f;
};

class DesktopAds : public AdsService {
 public:
  // The collision and drawing layer of the advert's objects; no app camera should draw it.
  static constexpr int kLayer = 31;

  DesktopAds(World& world, UrlOpener* urls, DesktopAdsConfig config = {});
  ~DesktopAds() override;
  DesktopAds(const DesktopAds&) = delete;
  DesktopAds& operator=(const DesktopAds&) = delete;

  void setAppPausesDuringAds(bool) override {}
  void initialize(std::function<void(const AdsInitStatus&)> onComplete) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;

  bool showing() const;
  // Adverts that went on screen since the start.
  int shownCount() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace tv
