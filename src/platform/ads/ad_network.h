#pragma once
// AdNetwork: what the game's ad adapter needs from a mobile ad network: initialise it, and load,
// show, hide and destroy interstitials, rewarded videos and banners by ad unit identifier, with
// their events. A network may finish its work on threads of its own; its events wait in a queue
// and their handlers run on the main thread when DeliverEvents is called (AdService does so at
// the Input stage of every frame), so game code never sees another thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class AdKind { Interstitial, RewardedVideo, Banner };
enum class BannerSize { Standard, Large, MediumRectangle };  // 320 × 50, 320 × 100, 300 × 250 points
enum class BannerPosition { Top, Bottom };

struct AdReward {
  std::string type = "reward";
  double amount = 1;
};

/// A full-screen advert shown between pages.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the loaded advert (nothing when none is loaded).
  virtual void Show() = 0;
  /// Releases the advert; the handle stays but does nothing more.
  virtual void Destroy() = 0;

  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void()> onClosed;
};

/// The network's one rewarded-video object: a video the player watches for a reward.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
  std::function<void()> onOpened;
  std::function<void()> onStarted;
  /// Watched to the end: raised before onClosed. Never raised for a video closed early.
  std::function<void(const AdReward& reward)> onRewarded;
  std::function<void()> onClosed;
};

/// A strip advert at the top or bottom of the screen.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  virtual void Load() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;

  std::function<void()> onLoaded;
  std::function<void(const std::string& message)> onFailedToLoad;
};

/// A shown advert that the front end draws over the game ("test advert" page) for networks that
/// have no screens of their own.
struct AdOverlay {
  AdKind kind = AdKind::Interstitial;
  std::string unitId;
  double secondsTotal = 0;  // how long it runs
  double secondsLeft = 0;   // until it ends by itself
  bool canClose = false;    // the close button may be pressed (CloseOverlay)
};

/// A banner that the front end draws.
struct BannerView {
  std::string unitId;
  BannerSize size = BannerSize::Standard;
  BannerPosition position = BannerPosition::Bottom;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual RewardedVideoAd& RewardedVideo() = 0;
  virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position) = 0;
  /// Runs the handlers of the events that have arrived (main thread only).
  virtual void DeliverEvents() = 0;

  // ---- for the front end, when the network draws through it ----
  virtual std::optional<AdOverlay> Overlay() const { return std::nullopt; }
  /// The player pressed the overlay's close button; false when closing is not allowed yet.
  virtual bool CloseOverlay() { return false; }
  virtual std::vector<BannerView> VisibleBanners() const { return {}; }
};

}  // namespace platform
