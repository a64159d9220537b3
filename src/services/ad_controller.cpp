/*
 * Loads and shows interstitials, rewarded videos and a banner through one adapter that lives
 * across scenes. Showing is split in two: a Show call starts a wait, and Update shows the ad once
 * it is loaded or lets the wait run out. For a video, the reward handler only raises a flag,
 * Update then runs the stored action, and the close handler starts a short countdown to
 * CheckIfCompleted. The timers, counters and flags are the shared state that links the network's
 * handlers to Update.
 */
#include "services/ad_controller.h"

#include "platform/ads/ad_service.h"
#include "services/confirmation.h"

namespace game {
namespace {

constexpr float kInterstitialWaitSeconds = 3;  // real time
constexpr float kVideoWaitSeconds = 5;         // real time
// A reward may be reported after the close, so the check leaves it a few frames to arrive.
constexpr int kCloseCheckFrames = 3;           // frames from a video's close to the reward check
constexpr int kBannerRetryFrames = 10;         // frames from a failed banner load to the next

AdNetwork* NetworkOf(const Component& c) {
  AdService* ads = c.GetWorld().Get<AdService>();
  return ads ? &ads->Network() : nullptr;
}

}  // namespace

void AdController::Awake() {
  if (_me) {
    // A scene that is loaded again can bring a second adapter; it removes itself before it touches
    // the network or the handlers.
    if (_me != this) GetWorld().Destroy(GetGameObject());  // the first adapter of the process keeps working
    return;
  }
  _me = this;
  ReportMissingIds();
  if (AdNetwork* network = NetworkOf(*this)) {
    network->Initialize(AppId);
    // Handlers reach the adapter through a checked handle: the network's objects may outlive it.
    const Ref<AdController> self(this);
    _interstitial = network->CreateInterstitial(InterstitialId);
    _interstitial->onClosed = [self] {
      if (self) self->HandleOnAdClosedInterstitial();
    };
    // The network owns this object and only its address is kept, unlike the interstitial, which is
    // created for this adapter.
    _rewardBasedVideo = &network->RewardedVideo();
    _rewardBasedVideo->onFailedToLoad = [self](const std::string&) {
      if (self) self->HandleRewardBasedVideoFailedToLoad();
    };
    _rewardBasedVideo->onStarted = [self] {
      if (self) self->HandleRewardBasedVideoStarted();
    };
    _rewardBasedVideo->onRewarded = [self](const AdReward&) {
      if (self) self->HandleRewardBasedVideoRewarded();
    };
    _rewardBasedVideo->onClosed = [self] {
      if (self) self->HandleRewardBasedVideoClosed();
    };
  } else {
    Log("AdController on \"" + GetGameObject().Name() +
        "\": the world has no ad network (AdService); every rewarded video will fail");
  }
  // The handlers are attached above before the first load starts, so an early failure still clears
  // _busy.
  RequestRewardBasedVideo();
  RequestBanner();
  LoadInterstitial();
  GetWorld().DontDestroyOnLoad(GetGameObject());
  // Has to follow RequestBanner, which creates the view; before that there is nothing to hide.
  HideBanner();  // no flow of the game shows the banner
}

// Only logs: an empty identifier does not stop the setup that follows.
void AdController::ReportMissingIds() const {
  const std::pair<const char*, const std::string*> ids[] = {
      {"AppId", &AppId}, {"InterstitialId", &InterstitialId}, {"RewordVideoId", &RewordVideoId}, {"BannerId", &BannerId}};
  for (const auto& [name, value] : ids)
    if (value->empty())
      Log("AdController on \"" + GetGameObject().Name() + "\": " + name +
          " is empty; set the ad network's identifiers in content/resources/Services/AdController.json");
}

void AdController::Update() {
  // Comes before the countdown below, so a reward reported by the third Update after the close
  // still sets _videoIsCompleted in time for the check.
  if (rewardReported) {
    rewardReported = false;
    _videoIsCompleted = true;
    // The copy keeps the running function alive if the action calls ShowRewardVideo, which assigns
    // a new OnComplete.
    const OnLoad action = OnComplete;  // kept for later rewards; the action may ask for the next video
    action();
  }
  // A counter set to 3 goes to 2, 1 and 0 in the next three Updates and fires once, at 0. Zero
  // also means idle.
  if (count > 0 && --count == 0) CheckIfCompleted();
  if (bannerCount > 0 && --bannerCount == 0) RequestBanner();
  // Unscaled time lets the waits run on while the game's time scale is 0.
  const float realSeconds = GetWorld().GetTime().UnscaledDeltaTime();
  if (_interstitialTimer > 0) {
    // When this wait runs out the interstitial is simply not shown, with no dialog; it stays
    // available for a later request once loaded.
    _interstitialTimer -= realSeconds;
    if (_interstitial && _interstitial->IsLoaded()) {
      _interstitialTimer = 0;
      _interstitial->Show();
    }
  }
  if (_videoTimer > 0) {
    _videoTimer -= realSeconds;
    // Tested before the time limit, so a video that becomes ready in the last frame is shown and
    // not reported as failed.
    if (VideoLoaded()) {
      _videoTimer = 0;
      _rewardBasedVideo->Show();
    } else if (_videoTimer <= 0) {
      // Reached once per wait, because the timer is then no longer above 0.
      if (Confirmation* dialogs = Confirmation::me.Get()) dialogs->videofailed();
    }
  }
}

void AdController::OnDestroy() {
  // A duplicate destroyed in Awake also gets here and must not tear down the ads of the adapter in
  // use.
  if (_me != this) return;
  if (_interstitial) _interstitial->Destroy();
  if (_bannerView) _bannerView->Destroy();
  if (_rewardBasedVideo) {  // the shared video stays with the network; it has no adapter to tell any more
    _rewardBasedVideo->onFailedToLoad = nullptr;
    _rewardBasedVideo->onStarted = nullptr;
    _rewardBasedVideo->onRewarded = nullptr;
    _rewardBasedVideo->onClosed = nullptr;
  }
}

void AdController::ShowInterstitial() {
  // Does nothing when an interstitial is already loaded; the next Update then shows it.
  LoadInterstitial();
  _interstitialTimer = kInterstitialWaitSeconds;
}

void AdController::ShowInterstitialLater(float time) { Invoke("ShowInterstitial", time); }

void AdController::ShowRewardVideo(OnLoad onComplete) {
  // During a running wait, or with a video ready, no new request or loading dialog is needed. The
  // call then only restarts the five seconds and replaces the action.
  if (_videoTimer <= 0 && !VideoLoaded()) {
    RequestRewardBasedVideo();
    if (Confirmation* dialogs = Confirmation::me.Get()) dialogs->loading_video();
  }
  _videoTimer = kVideoWaitSeconds;
  OnComplete = std::move(onComplete);
}

// Ends the wait but not the load. A later failure stays silent, and a video that does arrive is
// kept for the next ShowRewardVideo.
void AdController::Cancel() { _videoTimer = 0; }

void AdController::ShowBanner() {
  if (AdController* ads = _me.Get(); ads && ads->_bannerView) ads->_bannerView->Show();
}

void AdController::HideBanner() {
  if (AdController* ads = _me.Get(); ads && ads->_bannerView) ads->_bannerView->Hide();
}

void AdController::RequestRewardBasedVideo() {
  // _busy stays set from the request until the video fails to load or is closed, so a loaded video
  // that waits to be shown is not requested again.
  if (_busy || !_rewardBasedVideo) return;
  _busy = true;
  _rewardBasedVideo->Load(RewordVideoId);
}

void AdController::LoadInterstitial() {
  if (_interstitial && !_interstitial->IsLoaded()) _interstitial->Load();
}

void AdController::RequestBanner() {
  // The view is made once and a retry loads the same one. Without a network _init stays false and
  // the method leaves before using the view.
  if (!_init) {
    AdNetwork* network = NetworkOf(*this);
    if (!network) return;
    _bannerView = network->CreateBanner(BannerId, BannerSize::Standard, BannerPosition::Bottom);
    const Ref<AdController> self(this);
    _bannerView->onFailedToLoad = [self](const std::string&) {
      if (self) self->OnFailedLoadBanner();
    };
    _init = true;
  }
  _bannerView->Load();
}

void AdController::CheckIfCompleted() {
  if (!_videoIsCompleted) {
    if (Confirmation* dialogs = Confirmation::me.Get()) dialogs->videoClosed();
  } else {
    // Cleared for the next video, or that one would count as completed even when closed early.
    _videoIsCompleted = false;
  }
}

void AdController::HandleOnAdClosedInterstitial() { LoadInterstitial(); }

void AdController::HandleRewardBasedVideoFailedToLoad() {
  _busy = false;
  // A failed load in the background, with nobody waiting, shows no dialog. Clearing the timer
  // keeps Update from reporting the same failure a second time.
  if (_videoTimer > 0) {
    _videoTimer = 0;
    if (Confirmation* dialogs = Confirmation::me.Get()) dialogs->videofailed();
  }
}

void AdController::HandleRewardBasedVideoStarted() {
  if (Confirmation* dialogs = Confirmation::me.Get()) dialogs->videoStarted();
}

void AdController::HandleRewardBasedVideoRewarded() { rewardReported = true; }

void AdController::HandleRewardBasedVideoClosed() {
  count = kCloseCheckFrames;
  // Must be cleared before the request below, which returns at once while _busy is set.
  _busy = false;
  RequestRewardBasedVideo();
}

// Spaces out the retries: RequestBanner runs again when Update has counted the ten frames down.
void AdController::OnFailedLoadBanner() { bannerCount = kBannerRetryFrames; }

void AdController::describe(TypeInfo<AdController>& t) {
  t.Field("AppId", &AdController::AppId)
      .Field("InterstitialId", &AdController::InterstitialId)
      .Field("RewordVideoId", &AdController::RewordVideoId)
      .Field("BannerId", &AdController::BannerId)
      .Method("ShowInterstitial", &AdController::ShowInterstitial)
      .Method("ShowInterstitialLater", &AdController::ShowInterstitialLater)
      .Method("Cancel", &AdController::Cancel)
      .Method("RequestRewardBasedVideo", &AdController::RequestRewardBasedVideo)
      .Method("LoadInterstitial", &AdController::LoadInterstitial)
      .Method("RequestBanner", &AdController::RequestBanner)
      .Method("CheckIfCompleted", &AdController::CheckIfCompleted);
}

}  // namespace game
