#pragma once
// AdController: the one component that talks to the ad network. It preloads an interstitial, the
// network's rewarded video and a (hidden) banner at start, shows an interstitial or a rewarded
// video as soon as one is ready (waiting a bounded real time for it), reloads each kind after use,
// and turns the rewarded video's events into the Confirmation dialogs and one callback per earned
// reward. The first adapter of the process keeps its object across scene loads; a later one
// destroys its own object at creation.
//
// Timing. The network's events arrive at the Input stage of a frame (AdService); their handlers
// only set fields, and the adapter's Update of that same frame acts on them. So a reward reported
// in frame N runs `OnComplete` in frame N, and a close in frame N checks for the reward in frame
// N + 2 (the third frame update that saw the close). The waits for a ready advert count real
// (unscaled) seconds, so they also run while the game is paused.
#include <memory>
#include <string>

#include "platform/ads/ad_network.h"
#include "platform/core/action.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AdController : public Component {
 public:
  /// The caller's action for an earned reward; it does nothing once its owner is destroyed.
  using OnLoad = Action;

  static inline Ref<AdController> _me;

  // Ad network identifiers, set in the scene (content/resources/Services/AdController.json).
  std::string AppId;
  std::string InterstitialId;
  std::string RewordVideoId;
  std::string BannerId;

  std::unique_ptr<InterstitialAd> _interstitial;
  RewardedVideoAd* _rewardBasedVideo = nullptr;  // the network's shared object; the network outlives every component
  std::unique_ptr<BannerAd> _bannerView;
  bool _busy = false;               // a rewarded-video load is in flight, or a loaded video is not closed yet
  bool _init = false;               // the banner has been created
  int bannerCount = 0;              // frames left before a failed banner is requested again
  int count = 0;                    // frames left before checking whether a closed video paid its reward
  bool rewardReported = false;      // the network reported the reward; the frame update has not handled it
  bool _videoIsCompleted = false;   // the reward of the last video has been handled
  float _interstitialTimer = 0;     // real seconds left to wait for an interstitial
  float _videoTimer = 0;            // real seconds left to wait for a rewarded video
  OnLoad OnComplete;                // action of the caller of the last ShowRewardVideo

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Shows an interstitial as soon as one is ready, waiting at most 3 real seconds.
  void ShowInterstitial();
  /// Delayed call of ShowInterstitial after `time` seconds of game time.
  void ShowInterstitialLater(float time);
  /// Shows a rewarded video as soon as one is ready, waiting at most 5 real seconds; `onComplete`
  /// runs once the player has earned the reward (never for a failed, cancelled or early-closed one).
  void ShowRewardVideo(OnLoad onComplete);
  /// Stops waiting for a rewarded video: one that becomes ready later is not shown.
  void Cancel();
  static void ShowBanner();
  static void HideBanner();
  /// Loads a rewarded video unless a load is in flight (or a loaded video is waiting to be shown).
  void RequestRewardBasedVideo();
  /// Loads an interstitial unless one is loaded.
  void LoadInterstitial();
  /// Creates the banner on first use, then loads one.
  void RequestBanner();
  /// After a video closed: reports an early close, or clears the completion mark.
  void CheckIfCompleted();

  // Network event handlers.
  void HandleOnAdClosedInterstitial();
  void HandleRewardBasedVideoFailedToLoad();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void OnFailedLoadBanner();

  static void describe(TypeInfo<AdController>& t);

 private:
  bool VideoLoaded() const { return _rewardBasedVideo && _rewardBasedVideo->IsLoaded(); }
  void ReportMissingIds() const;
};

}  // namespace game
