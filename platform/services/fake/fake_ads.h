// A scripted advertising SDK for tests: nothing completes on its own; the test finishes the
// start-up, each load and each showing by calling the control functions below.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads.h"

namespace tv {

class FakeAds : public AdsService {
 public:
  enum class AdState { created, loading, loaded, failed, showing, closed, destroyed };

  void setAppPausesDuringAds(bool pause) override { appPauses_ = pause; }
  void initialize(std::function<void(const AdsInitStatus&)> onComplete) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;

  // --- control
  // Runs the pending start-up completion; false when none is pending.
  bool completeInitialization(bool ready = true);
  // Answers every advert that is loading; returns how many were answered.
  int finishLoading(bool ok, const std::string& cause = "no fill");
  // Closes the advert on screen as the user would; false when none is shown.
  bool closeShown();

  // --- record
  bool appPausesDuringAds() const { return appPauses_; }
  int initializeCalls() const { return initializeCalls_; }
  int createdCount() const { return static_cast<int>(shared_->records.size()); }
  // Load requests in order, by advert unit.
  const std::vector<std::string>& loadRequests() const { return shared_->loadRequests; }
  // Adverts that went on screen.
  int showCount() const { return shared_->showCount; }
  // State of the n-th advert made (0 = first).
  AdState state(int n) const;
  // The advert now on screen, if any, as its index.
  int shownIndex() const;

 private:
  class Ad;
  struct Record {
    std::string unit;
    AdState state = AdState::created;
    Ad* ad = nullptr;  // cleared when the advert object goes
  };
  // Shared with the adverts, which may outlive the SDK object.
  struct Shared {
    std::vector<Record> records;
    std::vector<std::string> loadRequests;
    int showCount = 0;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::function<void(const AdsInitStatus&)> pendingInit_;
  int initializeCalls_ = 0;
  bool appPauses_ = false;
};

}  // namespace tv
