/*
 * Checks the test ad network by moving its clock by hand, so adverts load, play and close without
 * any real waiting. Advancing the clock raises events on the network's worker thread and queues
 * them; the next world frame runs the handlers on the main thread. The fixture turns each handler
 * call into a word, so a test can compare the whole order of events in one string. Networks built
 * outside the world have no frame to serve them, so their tests deliver the events directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/ads/ad_service.h"
#include "platform/ads/test_ad_network.h"
#include "support/world_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

class Ads : public WorldTest {
 protected:
  // Call this first in a test, since `network` is null until then. The service takes ownership of
  // the network, and the raw pointer kept here is just for steering it.
  void Open(TestAdOptions options) {
    options.manualClock = true;
    auto made = std::make_unique<TestAdNetwork>(options, world.GetLog());
    network = made.get();
    world.AddService<AdService>(std::move(made));
    network->Initialize("test-app");
  }
  // Records the events of an advert as words, and the thread each handler ran on.
  void Watch(InterstitialAd& ad) {
    ad.onLoaded = [this] { Note("loaded"); };
    ad.onFailedToLoad = [this](const std::string& why) { Note("failed(" + why + ")"); };
    ad.onOpened = [this] { Note("opened"); };
    ad.onClosed = [this] { Note("closed"); };
  }
  void Watch(RewardedVideoAd& ad) {
    ad.onLoaded = [this] { Note("loaded"); };
    ad.onFailedToLoad = [this](const std::string& why) { Note("failed(" + why + ")"); };
    ad.onOpened = [this] { Note("opened"); };
    ad.onStarted = [this] { Note("started"); };
    ad.onRewarded = [this](const AdReward&) { Note("rewarded"); };
    ad.onClosed = [this] { Note("closed"); };
  }
  void Note(const std::string& word) {
    // Words are joined by single spaces, so a repeated, lost or reordered event changes the
    // string.
    events += (events.empty() ? "" : " ") + word;
    if (std::this_thread::get_id() != mainThread) offMainThread = true;
  }
  /// Moves the network's clock on, then runs a frame so the events are delivered.
  void After(double seconds) {
    network->AdvanceClock(seconds);
    Frames(1);
  }
  TestAdNetwork* network = nullptr;
  std::string events;
  bool offMainThread = false;
  // Taken while the fixture is built on the test's own thread, the one that later runs the frames.
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(Ads, ALoadCompletesAfterItsLatencyOnTheWorkerAndIsHandledOnTheMainThread) {
  Open({.fillRate = 1, .loadLatencySeconds = 2});
  auto interstitial = network->CreateInterstitial("unit-interstitial");
  Watch(*interstitial);
  interstitial->Load();
  After(1.9);
  EXPECT_EQ(events, "");
  EXPECT_FALSE(interstitial->IsLoaded());

  // This completes the 2 s (1.9 + 0.1) but runs no frame, which leaves the event visible in the
  // queue.
  network->AdvanceClock(0.1);
  EXPECT_EQ(network->PendingEvents(), 1u) << "raised and waiting for the main thread";
  EXPECT_NE(network->LastEventThread(), mainThread);
  EXPECT_EQ(network->LastEventThread(), network->WorkerThreadId());
  EXPECT_EQ(events, "") << "no handler runs off the frame";
  EXPECT_FALSE(interstitial->IsLoaded());
  Frames(1);
  EXPECT_EQ(events, "loaded");
  EXPECT_TRUE(interstitial->IsLoaded());
  EXPECT_FALSE(offMainThread);

  interstitial->Show();
  EXPECT_FALSE(interstitial->IsLoaded()) << "an advert is shown once";
  // A step of zero runs a frame without using up any of the advert's five seconds.
  After(0);
  ASSERT_TRUE(network->Overlay());
  EXPECT_EQ(network->Overlay()->kind, AdKind::Interstitial);
  After(5);
  EXPECT_EQ(events, "loaded opened closed");
  EXPECT_FALSE(network->Overlay());
}

TEST_F(Ads, LoadsFailWithoutFillOrInitialisationAndFillFollowsTheRate) {
  Open({.fillRate = 0, .loadLatencySeconds = 1});
  RewardedVideoAd& video = network->RewardedVideo();
  Watch(video);
  video.Load("unit-video");
  After(1);
  EXPECT_EQ(events, "failed(no fill)");
  EXPECT_FALSE(video.IsLoaded());
  video.Show();
  EXPECT_TRUE(world.GetLog().Contains("test ad network: Show of a rewarded video that is not loaded (ignored)"));

  TestAdNetwork fresh({.manualClock = true}, world.GetLog());
  auto early = fresh.CreateInterstitial("unit");
  std::string why;
  early->onFailedToLoad = [&](const std::string& message) { why = message; };
  early->Load();
  // No latency has to pass here: the refusal is ready with the clock standing still.
  fresh.AdvanceClock(0);
  fresh.DeliverEvents();
  EXPECT_EQ(why, "the ad network was not initialised");

  // The fixed seed makes the draws repeatable. At a rate of 0.5, 200 loads should give about 100
  // fills with a standard deviation near 7, so the bounds of 70 and 130 lie some four deviations
  // out.
  TestAdNetwork half({.fillRate = 0.5, .loadLatencySeconds = 0.5, .seed = 7, .manualClock = true}, world.GetLog());
  half.Initialize("test-app");
  auto ad = half.CreateInterstitial("unit");
  int filled = 0;
  ad->onLoaded = [&] { ++filled; };
  for (int i = 0; i < 200; ++i) {
    ad->Load();
    half.AdvanceClock(0.5);
    half.DeliverEvents();
    // A filled advert is played to its end so that the next turn loads into an empty one.
    if (ad->IsLoaded()) {
      ad->Show();
      half.AdvanceClock(5);
      half.DeliverEvents();
    }
  }
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
}

TEST_F(Ads, ARewardedVideoRewardsOnlyWhenWatchedToTheEnd) {
  Open({.loadLatencySeconds = 1, .rewardedSeconds = 15, .closeAfterSeconds = 2});
  RewardedVideoAd& video = network->RewardedVideo();
  Watch(video);

  // Closed early: no reward.
  video.Load("unit-video");
  After(1);
  video.Show();
  After(1);
  ASSERT_TRUE(network->Overlay());
  EXPECT_EQ(network->Overlay()->kind, AdKind::RewardedVideo);
  EXPECT_FALSE(network->Overlay()->canClose);
  EXPECT_FALSE(network->CloseOverlay()) << "the close button is not there yet";
  // One second has played already, so this makes three: 15 - 3 leaves 12, and the 2 s wait for the
  // close button is over.
  network->AdvanceClock(2);
  EXPECT_NEAR(network->Overlay()->secondsLeft, 12, 1e-9);
  EXPECT_TRUE(network->Overlay()->canClose);
  EXPECT_TRUE(network->CloseOverlay());
  EXPECT_FALSE(network->Overlay());
  // Runs well past the 15 s mark to show that no late reward follows an early close.
  After(20);
  EXPECT_EQ(events, "loaded opened started closed");

  // Watched to the end: rewarded, then closed.
  events.clear();
  video.Load("unit-video");
  After(1);
  video.Show();
  // Stops 0.1 s short of the 15 s, so the reward and the close must both come from the last step.
  After(14.9);
  EXPECT_EQ(events, "loaded opened started");
  After(0.1);
  EXPECT_EQ(events, "loaded opened started rewarded closed");
  EXPECT_FALSE(network->Overlay());
  EXPECT_FALSE(offMainThread);
}

TEST_F(Ads, DestroyedAdvertsHearNothingAndBannersShowWhenLoaded) {
  Open({.loadLatencySeconds = 1});
  auto interstitial = network->CreateInterstitial("unit-interstitial");
  Watch(*interstitial);
  interstitial->Load();
  network->AdvanceClock(1);
  interstitial->Destroy();  // the event is already queued
  Frames(1);
  EXPECT_EQ(events, "");
  EXPECT_FALSE(interstitial->IsLoaded());

  auto banner = network->CreateBanner("unit-banner", BannerSize::Standard, BannerPosition::Bottom);
  bool loaded = false;
  banner->onLoaded = [&] { loaded = true; };
  banner->Load();
  After(1);
  EXPECT_TRUE(loaded);
  banner->Hide();
  EXPECT_TRUE(network->VisibleBanners().empty());
  banner->Show();
  ASSERT_EQ(network->VisibleBanners().size(), 1u);
  EXPECT_EQ(network->VisibleBanners()[0].position, BannerPosition::Bottom);
  // Dropping the handle takes a visible banner off the screen, with no call to Hide.
  banner.reset();
  EXPECT_TRUE(network->VisibleBanners().empty());
}

}  // namespace
