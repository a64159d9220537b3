// The ad adapter through the interface its callers use: against the local test network for
// interstitials, banners and repeated video requests, and against a scripted network for event
// orders the test network never makes (a reward that comes after the close, a failed banner).
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/register_types.h"
#include "platform/ads/ad_service.h"
#include "platform/input/device_input.h"
#include "services/ad_controller.h"
#include "services/confirmation.h"
#include "services_fixture.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace services_testing;
using game::AdController;
using game::Confirmation;

namespace {

// ---------------------------------------------------------------- against the test network

class Adapter : public ServicesTest {
 protected:
  // Lets a derived fixture choose another network timing before the world is built.
  explicit Adapter(TestAdOptions network = Ads()) : ServicesTest(network) {}
  // The adapter comes with the scene, and one step lets it start before it is looked up. A failed
  // assertion here makes gtest skip the test body, so the tests use the pointer without checking
  // it.
  void SetUp() override {
    ASSERT_TRUE(world.Scenes().LoadImmediately("RewardVideoSample"));
    Step(1);
    ads = AdController::_me.Get();
    ASSERT_TRUE(ads);
  }
  // Empty when no advert covers the screen. As a condition the result tells whether there is an
  // overlay, whatever its kind.
  std::optional<AdKind> OnScreen() {
    const std::optional<AdOverlay> shown = Network().Overlay();
    return shown ? std::optional<AdKind>(shown->kind) : std::nullopt;
  }
  // Not owned: the adapter belongs to its object in the world.
  AdController* ads = nullptr;
};

struct SlowAdapter : Adapter {
  SlowAdapter() : Adapter(Ads(1, 6)) {}  // loads take 6 s, longer than either wait
};

// The wait is 5 s. The first request alone would have failed at 5 s; the second, made at 3 s,
// moves the end to 8 s, which leaves room for the load that lands at 6 s.
TEST_F(SlowAdapter, ASecondRequestWithinTheWaitRestartsItAndItsActionReplacesTheFirst) {
  int first = 0, second = 0;
  ads->ShowRewardVideo(AdController::OnLoad([&] { ++first; }));
  StepSeconds(3);
  ads->ShowRewardVideo(AdController::OnLoad([&] { ++second; }));
  StepSeconds(2.5);  // 5.5 s after the first request: the wait runs until 8 s
  EXPECT_NE(Confirmation::state, Confirmation::kFailed);
  StepSeconds(0.6);  // the video loads at 6 s and shows
  ASSERT_EQ(OnScreen(), AdKind::RewardedVideo);
  // Long enough for the video to run to its end, which is when the reward is due.
  StepSeconds(15.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(Adapter, AnInterstitialShowsWhenReadyAndIsLoadedAgainAfterItCloses) {
  StepSeconds(1.6);  // preloaded at the start
  ads->ShowInterstitial();
  Step(1);
  EXPECT_EQ(OnScreen(), AdKind::Interstitial);
  StepSeconds(5.1);  // it ends; its close asks for the next one
  EXPECT_FALSE(OnScreen());
  StepSeconds(1.6);
  ads->ShowInterstitial();
  Step(1);
  EXPECT_EQ(OnScreen(), AdKind::Interstitial) << "the next one was loaded behind the first";
  StepSeconds(5.1);

  // Gives the third interstitial time to load, so that the delay measured next is the requested 2
  // s and not a wait for the network.
  StepSeconds(1.6);
  ads->ShowInterstitialLater(2);  // game time
  StepSeconds(1.9);
  EXPECT_FALSE(OnScreen());
  StepSeconds(0.2);
  EXPECT_EQ(OnScreen(), AdKind::Interstitial);
}

// The request at 0 s gives up at 3 s, the load lands at 6 s and the check comes at 6.6 s. The
// advert is kept all the same: a new request shows it on the next step.
TEST_F(SlowAdapter, AnInterstitialNotReadyWithinThreeSecondsIsDroppedSilently) {
  ads->ShowInterstitial();  // the preload lands at 6 s
  StepSeconds(3.1);
  StepSeconds(3.5);
  EXPECT_FALSE(OnScreen()) << "ready after the wait: not shown unless asked for again";
  ads->ShowInterstitial();
  Step(1);
  EXPECT_EQ(OnScreen(), AdKind::Interstitial);
  EXPECT_EQ(Confirmation::state, Confirmation::kNone) << "interstitials bring no dialogs";
}

TEST_F(Adapter, TheBannerIsLoadedAtTheStartAndStaysHiddenUntilShown) {
  // By now the banner has had time to load, so an empty list means hidden and not still loading.
  // Showing and hiding then take effect at once, with no step between.
  StepSeconds(1.6);
  EXPECT_TRUE(Network().VisibleBanners().empty());
  AdController::ShowBanner();
  const std::vector<BannerView> shown = Network().VisibleBanners();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].unitId, "skyhop-test-banner");
  EXPECT_EQ(shown[0].position, BannerPosition::Bottom);
  EXPECT_EQ(shown[0].size, BannerSize::Standard);
  AdController::HideBanner();
  EXPECT_TRUE(Network().VisibleBanners().empty());
}

// ---------------------------------------------------------------- against a scripted network

/// A network whose events the test raises; they arrive at the next frame's Input stage, as a
/// network's do. It counts what the adapter asks of it.
class ScriptedNetwork final : public AdNetwork {
 public:
  // What the adapter asked of one advert. The network owns the records, so a test can still read
  // them after the adapter has let go of the adverts.
  struct Record {
    int loads = 0, shows = 0;
    // A banner counts as visible until Hide is called, so finding it hidden at the start proves
    // that the adapter hid it. The test sets loaded; a Load call alone does not.
    bool loaded = false, destroyed = false, visible = true;
    std::string unitId;
  };

  class Interstitial final : public InterstitialAd {
   public:
    explicit Interstitial(Record& r) : r_(r) {}
    void Load() override { ++r_.loads; }
    bool IsLoaded() const override { return r_.loaded; }
    void Show() override { ++r_.shows; }
    void Destroy() override { r_.destroyed = true; }

   private:
    Record& r_;
  };
  // The one video object that all requests share; its unit is named at each load and not when it
  // is made.
  class Video final : public RewardedVideoAd {
   public:
    explicit Video(Record& r) : r_(r) {}
    void Load(const std::string& unitId) override {
      ++r_.loads;
      r_.unitId = unitId;
    }
    bool IsLoaded() const override { return r_.loaded; }
    void Show() override {
      ++r_.shows;
      // Showing uses the video up, so the adapter finds nothing loaded until the next VideoLoaded.
      r_.loaded = false;
    }

   private:
    Record& r_;
  };
  class Banner final : public BannerAd {
   public:
    explicit Banner(Record& r) : r_(r) {}
    void Load() override { ++r_.loads; }
    void Show() override { r_.visible = true; }
    void Hide() override { r_.visible = false; }
    void Destroy() override { r_.destroyed = true; }

   private:
    Record& r_;
  };

  void Initialize(const std::string& id) override { appId = id; }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
    interstitials.push_back({});
    interstitials.back().unitId = unitId;
    return std::make_unique<Interstitial>(interstitials.back());
  }
  // Hands out the same object on each call, so callbacks left on it would stay reachable after
  // their adapter is gone.
  RewardedVideoAd& RewardedVideo() override { return video_; }
  // Size and position are dropped here; the test against the local network checks them.
  std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, BannerSize, BannerPosition) override {
    banners.push_back({});
    banners.back().unitId = unitId;
    return std::make_unique<Banner>(banners.back());
  }
  void DeliverEvents() override {
    std::vector<std::function<void()>> now;
    // Takes the queue out before running it: an event raised by a handler waits for the next frame
    // and cannot disturb the loop.
    now.swap(pending_);
    for (auto& event : now) event();
  }

  /// The event reaches the adapter at the next frame's Input stage.
  void Raise(std::function<void()> event) { pending_.push_back(std::move(event)); }
  void VideoLoaded() {
    Raise([this] {
      // Set on delivery and not when raised, so the adapter sees the loaded state and the callback
      // in the same frame.
      videoRecord.loaded = true;
      if (video_.onLoaded) video_.onLoaded();
    });
  }
  void VideoFailed() {
    Raise([this] {
      // The callback is looked up on delivery and may be empty, as it is once the adapter has been
      // destroyed.
      if (video_.onFailedToLoad) video_.onFailedToLoad("no fill");
    });
  }
  void VideoStarted() {
    Raise([this] {
      if (video_.onStarted) video_.onStarted();
    });
  }
  void VideoRewarded() {
    Raise([this] {
      if (video_.onRewarded) video_.onRewarded(AdReward{});
    });
  }
  void VideoClosed() {
    Raise([this] {
      if (video_.onClosed) video_.onClosed();
    });
  }
  // One callback still set is enough for true, so a false result shows that these four have been
  // cleared.
  bool VideoHasHandlers() const { return video_.onClosed || video_.onRewarded || video_.onStarted || video_.onFailedToLoad; }

  std::string appId;
  Record videoRecord;
  std::deque<Record> interstitials, banners;  // deques: the adverts keep references into them

 private:
  Video video_{videoRecord};
  std::vector<std::function<void()>> pending_;
};

// Builds a small world by hand in place of the scene: the scripted network, the dialogs and one
// adapter with known unit ids.
class ScriptedAdapter : public testing_support::WorldTest {
 protected:
  ScriptedAdapter() {
    app::RegisterAllTypes();
    auto owned = std::make_unique<ScriptedNetwork>();
    // Taken before the move: the ad service owns the network from then on, and the tests steer it
    // through this pointer.
    network = owned.get();
    world.AddService<DeviceInput>();
    world.AddService<AdService>(std::move(owned));
    world.CreateObject("Dialogs").AddComponent<Confirmation>();
    ads = MakeAdapter("AdController");
    // Runs the adapter's first frame, so each test begins with one load of each kind already asked
    // for.
    Frames(1);
  }
  AdController* MakeAdapter(const char* name) {
    GameObject& object = world.CreateObject(name);
    // Inactive while the ids are filled in, so that the adapter wakes with them set and its first
    // requests carry them.
    object.SetActive(false);
    AdController& adapter = object.AddComponent<AdController>();
    adapter.AppId = "app";
    adapter.InterstitialId = "interstitial-unit";
    adapter.RewordVideoId = "video-unit";
    adapter.BannerId = "banner-unit";
    object.SetActive(true);
    return &adapter;
  }

  ScriptedNetwork* network = nullptr;
  AdController* ads = nullptr;
};

TEST_F(ScriptedAdapter, AtTheStartItLoadsOneOfEachKindAndHidesTheBanner) {
  EXPECT_EQ(network->appId, "app");
  EXPECT_EQ(network->videoRecord.loads, 1);
  EXPECT_EQ(network->videoRecord.unitId, "video-unit");
  ASSERT_EQ(network->interstitials.size(), 1u);
  EXPECT_EQ(network->interstitials[0].unitId, "interstitial-unit");
  EXPECT_EQ(network->interstitials[0].loads, 1);
  ASSERT_EQ(network->banners.size(), 1u);
  EXPECT_EQ(network->banners[0].unitId, "banner-unit");
  EXPECT_EQ(network->banners[0].loads, 1);
  EXPECT_FALSE(network->banners[0].visible);
}

TEST_F(ScriptedAdapter, AFailedBannerIsAskedForAgainTenFramesLater) {
  network->Raise([this] {
    if (ads->_bannerView->onFailedToLoad) ads->_bannerView->onFailedToLoad("no fill");
  });
  // With the frame of the failure counted as the first, the new load comes in the tenth: nine
  // frames leave the count at 1, one more makes it 2.
  Frames(9);  // the frame of the failure and eight more
  EXPECT_EQ(network->banners[0].loads, 1);
  Frames(1);
  EXPECT_EQ(network->banners[0].loads, 2);
  EXPECT_EQ(network->banners.size(), 1u) << "the banner is made once";
}

// The start made load 1 and the request after the failure makes load 2. The two later requests,
// one during the load and one with a video ready, must leave the count there.
TEST_F(ScriptedAdapter, ALoadedVideoBlocksFurtherLoadsAndAFailedOneWithNobodyWaitingShowsNothing) {
  network->VideoFailed();
  Frames(2);
  EXPECT_EQ(Confirmation::state, Confirmation::kNone);
  ads->RequestRewardBasedVideo();  // the failure freed the adapter to load again
  EXPECT_EQ(network->videoRecord.loads, 2);
  ads->RequestRewardBasedVideo();  // in flight
  network->VideoLoaded();
  Frames(1);
  ads->RequestRewardBasedVideo();  // loaded and not shown
  EXPECT_EQ(network->videoRecord.loads, 2);
}

TEST_F(ScriptedAdapter, ARewardReportedAfterTheClosedEarlyCheckStillPaysOnTheFrameItArrives) {
  network->VideoLoaded();
  Frames(1);
  int rewards = 0;
  ads->ShowRewardVideo(AdController::OnLoad([&] { ++rewards; }));
  Frames(1);
  EXPECT_EQ(network->videoRecord.shows, 1);
  EXPECT_EQ(Confirmation::state, Confirmation::kNone) << "a loaded video needs no loading overlay";
  // Both events arrive in one frame in this order, as if the player had closed the video right
  // after it started, with no reward so far.
  network->VideoStarted();
  network->VideoClosed();
  Frames(2);
  EXPECT_EQ(Confirmation::state, Confirmation::kNone);
  EXPECT_EQ(network->videoRecord.loads, 2) << "the close asks for the next video";
  // The third frame after the close is where the adapter stops waiting for a reward and reports an
  // early close; the two frames before it leave the state untouched.
  Frames(1);
  EXPECT_EQ(Confirmation::state, Confirmation::kClosedEarly);
  EXPECT_EQ(rewards, 0);
  // The early-close dialog is already up, yet the stored action must run once; the five further
  // frames check that it does not run again.
  network->VideoRewarded();
  Frames(1);
  EXPECT_EQ(rewards, 1);
  Frames(5);
  EXPECT_EQ(rewards, 1);
}

TEST_F(ScriptedAdapter, ASecondAdapterRemovesItselfAndTheFirstLetsGoOfTheNetworkWhenDestroyed) {
  // The returned pointer is not kept, since the second adapter is gone after the next frame.
  MakeAdapter("Copy");
  Frames(1);
  EXPECT_FALSE(world.Find("Copy"));
  EXPECT_EQ(AdController::_me.Get(), ads);
  EXPECT_EQ(network->banners.size(), 1u) << "the copy asked the network for nothing";

  world.Destroy(ads->GetGameObject());
  Frames(1);
  EXPECT_TRUE(network->interstitials[0].destroyed);
  EXPECT_TRUE(network->banners[0].destroyed);
  EXPECT_FALSE(network->VideoHasHandlers()) << "the shared video outlives the adapter";
  // Late events for a video whose adapter no longer exists: with the callbacks cleared, delivery
  // has to pass over them.
  network->VideoRewarded();
  network->VideoClosed();
  Frames(4);  // nothing to call, nothing broken
}

}  // namespace
