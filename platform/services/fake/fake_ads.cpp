/*
 * Plays an advertising service in which each step waits for the test. FakeAds and its adverts
 * share one block of records, and an advert finds its own by index. Records are only appended, so
 * an index stays valid after its advert is gone. The control functions pick records by state and
 * reach the advert through the record's raw pointer, which detach clears.
 */
#include "platform/services/fake/fake_ads.h"

#include <utility>

namespace tv {

// Holds an index and not a reference to its record, because adding another advert may move the
// vector's contents.
class FakeAds::Ad : public InterstitialAd {
 public:
  Ad(std::shared_ptr<Shared> shared, size_t index) : shared_(std::move(shared)), index_(index) {}
  ~Ad() override { detach(); }

  const std::string& adUnitId() const override { return record().unit; }
  void loadAd(const AdRequest&) override {
    // An advert loads once: after a failure or a showing the state is no longer created, and a
    // further call does nothing.
    if (record().state != AdState::created) return;
    record().state = AdState::loading;
    shared_->loadRequests.push_back(record().unit);
  }
  bool isLoaded() const override { return record().state == AdState::loaded; }
  void show() override {
    if (record().state != AdState::loaded) return;
    record().state = AdState::showing;
    ++shared_->showCount;
    raise(onAdOpened);
  }
  void destroy() override { detach(); }

  void answerLoad(bool ok, const std::string& cause) {
    // The state changes before the handler runs, so a handler that calls show from onAdLoaded
    // finds the advert loaded.
    record().state = ok ? AdState::loaded : AdState::failed;
    if (ok)
      raise(onAdLoaded);
    else
      raise(onAdFailedToLoad, cause);
  }
  void close() {
    record().state = AdState::closed;
    raise(onAdClosed);
  }

 private:
  Record& record() const { return shared_->records[index_]; }
  void detach() {
    Record& r = record();
    // destroy followed by the destructor gets here twice; the second time the pointer is already
    // null and nothing is left to do.
    if (r.ad != this) return;
    r.ad = nullptr;
    r.state = AdState::destroyed;
  }
  std::shared_ptr<Shared> shared_;
  size_t index_;
};

void FakeAds::initialize(std::function<void(const AdsInitStatus&)> onComplete) {
  ++initializeCalls_;
  pendingInit_ = std::move(onComplete);
}

std::unique_ptr<InterstitialAd> FakeAds::createInterstitial(const std::string& adUnitId) {
  shared_->records.push_back(Record{adUnitId});
  auto ad = std::make_unique<Ad>(shared_, shared_->records.size() - 1);
  shared_->records.back().ad = ad.get();
  return ad;
}

bool FakeAds::completeInitialization(bool ready) {
  if (!pendingInit_) return false;
  // Emptied before the call, so a completion that calls initialize again leaves its new handler
  // pending.
  auto done = std::exchange(pendingInit_, nullptr);
  done(AdsInitStatus{ready, ready ? "ready" : "not ready"});
  return true;
}

int FakeAds::finishLoading(bool ok, const std::string& cause) {
  // Handlers may make and load new adverts; answer only those loading now.
  std::vector<size_t> loading;
  for (size_t i = 0; i < shared_->records.size(); ++i)
    if (shared_->records[i].state == AdState::loading && shared_->records[i].ad)
      loading.push_back(i);
  int answered = 0;
  for (size_t i : loading) {
    const Record& r = shared_->records[i];
    // An earlier handler in this round may have destroyed this advert, so it is checked again. The
    // reference r must not be used after answerLoad, whose handlers may add records and move them.
    if (r.state != AdState::loading || !r.ad) continue;
    ++answered;
    r.ad->answerLoad(ok, cause);
  }
  return answered;
}

bool FakeAds::closeShown() {
  const int i = shownIndex();
  if (i < 0) return false;
  shared_->records[static_cast<size_t>(i)].ad->close();
  return true;
}

FakeAds::AdState FakeAds::state(int n) const {
  if (n < 0 || n >= createdCount()) return AdState::destroyed;
  return shared_->records[static_cast<size_t>(n)].state;
}

int FakeAds::shownIndex() const {
  for (size_t i = 0; i < shared_->records.size(); ++i)
    if (shared_->records[i].state == AdState::showing && shared_->records[i].ad)
      return static_cast<int>(i);
  return -1;
}

}  // namespace tv
