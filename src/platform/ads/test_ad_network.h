#pragma once
// TestAdNetwork: a local ad network for development and tests. Loads succeed with a chosen fill
// rate after a chosen latency; a shown advert is an overlay that the front end draws (a "test
// advert" page with a countdown and a close button) and that ends by itself after its running
// time or early through CloseOverlay. A rewarded video watched to the end raises "rewarded"
// before "closed"; closed early, only "closed".
//
// A worker thread of its own completes loads and ends adverts, raising events into a queue that
// DeliverEvents empties on the main thread. With `manualClock` the network's time moves only by
// AdvanceClock, which also waits until the worker has handled everything that came due, so tests
// are exact while the events still come from the worker.
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/ads/ad_network.h"

namespace platform {

class Log;

struct TestAdOptions {
  double fillRate = 1;              // share of loads that get an advert, 0 … 1
  double loadLatencySeconds = 1.5;  // from Load to loaded (or no fill)
  uint64_t seed = 1;                // of the fill draws
  double interstitialSeconds = 5;   // running time of an interstitial
  double rewardedSeconds = 15;      // running time of a rewarded video
  double closeAfterSeconds = 2;     // the close button appears after this
  bool manualClock = false;         // time moves only by AdvanceClock (tests)
};

class TestAdNetwork final : public AdNetwork {
 public:
  TestAdNetwork(TestAdOptions options, Log& log);
  ~TestAdNetwork() override;
  TestAdNetwork(const TestAdNetwork&) = delete;
  TestAdNetwork& operator=(const TestAdNetwork&) = delete;

  void Initialize(const std::string& appId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardedVideoAd& RewardedVideo() override;
  std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) override;
  void DeliverEvents() override;
  std::optional<AdOverlay> Overlay() const override;
  bool CloseOverlay() override;
  std::vector<BannerView> VisibleBanners() const override;

  // ---- for tests ----
  /// Manual clock: moves the network's time on by `seconds` (0: none) and waits until the worker
  /// has handled everything due by then. Does nothing to a real-time network.
  void AdvanceClock(double seconds);
  /// Events raised and not yet delivered.
  size_t PendingEvents() const;
  std::thread::id WorkerThreadId() const;
  /// The thread that raised the last event.
  std::thread::id LastEventThread() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  std::unique_ptr<RewardedVideoAd> rewarded_;
  std::thread worker_;
};

}  // namespace platform
