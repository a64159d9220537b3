// The rewarded video as a player meets it, in the sample scene (RewardVideoSample: the game's ad
// adapter, its dialogs and the exit prompt): WATCH asks for a video at once, as the continue offer
// does, ASK FIRST through the yes/no question. Fingers tap the buttons, the back key goes through
// the device, the local ad network runs on a clock that moves with the frames, and the player
// closes a video early with the network's own close button.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "services/ad_controller.h"
#include "services/confirmation.h"
#include "services_fixture.h"

using namespace platform;
using namespace services_testing;
using game::Confirmation;

namespace {

constexpr const char* kWatch = "Canvas/Sample/WatchBtn";
constexpr const char* kAsk = "Canvas/Sample/AskBtn";
constexpr const char* kQuestion = "Confirmation/Dialog";
constexpr const char* kLoading = "Confirmation/LoadingVideo";
constexpr const char* kFailed = "Confirmation/VideoFailed";
constexpr const char* kClosed = "Confirmation/VideoClosed";
constexpr const char* kExitPrompt = "ExitPopUp/ExitPrompt";

class VideoFlow : public ServicesTest {
 protected:
  explicit VideoFlow(TestAdOptions ads = Ads()) : ServicesTest(ads) {}
  void SetUp() override {
    ASSERT_TRUE(world.Scenes().LoadImmediately("RewardVideoSample"));
    Step(1);  // the adapter asked for its first video; it loads 1.5 s later
  }

  std::string Rewards() { return At("Canvas/Sample/Rewards").GetComponent<Text>()->text; }
  bool VideoOnScreen() {
    const std::optional<AdOverlay> shown = Network().Overlay();
    return shown && shown->kind == AdKind::RewardedVideo;
  }
  /// Frames until the video on screen has ended by itself (at most its 15 s and a little).
  void WatchToTheEnd() {
    for (int i = 0; i < 16 * 60 && VideoOnScreen(); ++i) Step(1);
    ASSERT_FALSE(VideoOnScreen());
  }
  /// Nothing of the video's dialogs is on screen and the back key is the dispatcher's again.
  void ExpectNoDialog() {
    EXPECT_EQ(Confirmation::state, Confirmation::kNone);
    for (const char* dialog : {kQuestion, kLoading, kFailed, kClosed}) EXPECT_FALSE(Shown(dialog)) << dialog;
  }
};

struct NoFill : VideoFlow {
  NoFill() : VideoFlow(Ads(0)) {}
};
struct SlowFill : VideoFlow {
  SlowFill() : VideoFlow(Ads(1, 8)) {}  // a load takes longer than the 5 s wait
};
struct QuickFill : VideoFlow {
  QuickFill() : VideoFlow(Ads(1, 0.07)) {}  // a load takes less than the overlay's 0.1 s
};

TEST_F(VideoFlow, ALoadedVideoShowsAtOncePaysOnceAtItsEndAndTheNextIsLoadedBehindIt) {
  StepSeconds(1.6);
  Tap(kWatch);
  EXPECT_TRUE(VideoOnScreen()) << "a loaded video shows on the frame of the tap";
  ExpectNoDialog();  // no loading overlay for a video that is there

  // The network reports the reward and the close together; the reward is paid in that frame.
  while (VideoOnScreen() && Rewards() == "Rewards earned: 0") Step(1);
  EXPECT_FALSE(VideoOnScreen());
  EXPECT_EQ(Rewards(), "Rewards earned: 1");
  Step(10);
  EXPECT_EQ(Rewards(), "Rewards earned: 1") << "one reward per video";
  ExpectNoDialog();  // no closed-early dialog for a rewarded video

  StepSeconds(1.6);  // the next video was requested at the close
  Tap(kWatch);
  EXPECT_TRUE(VideoOnScreen());
  ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
  Step(4);
  EXPECT_EQ(Rewards(), "Rewards earned: 2");
}

TEST_F(VideoFlow, AVideoClosedEarlyShowsItsDialogThreeFramesAfterTheCloseAndPaysNothing) {
  StepSeconds(1.6);
  Tap(kWatch);
  ASSERT_TRUE(VideoOnScreen());
  StepSeconds(2.1);  // the network's close button appears after 2 s
  ASSERT_TRUE(Network().CloseOverlay());
  Step(1);  // the close arrives in this frame
  EXPECT_FALSE(Shown(kClosed));
  Step(1);
  EXPECT_FALSE(Shown(kClosed));
  Step(1);
  EXPECT_TRUE(Shown(kClosed)) << "the third frame that saw the close shows the dialog";
  EXPECT_EQ(Confirmation::state, Confirmation::kClosedEarly);
  StepSeconds(15);
  EXPECT_EQ(Rewards(), "Rewards earned: 0");

  PressBackKey();  // the dialog takes the back key: the exit prompt stays shut
  ExpectNoDialog();
  EXPECT_FALSE(Shown(kExitPrompt));

  Tap(kWatch);  // again, closed early, and OK this time
  ASSERT_TRUE(VideoOnScreen());
  StepSeconds(2.1);
  ASSERT_TRUE(Network().CloseOverlay());
  Step(3);
  Tap("Confirmation/VideoClosed/PopUp/OkBtn");
  ExpectNoDialog();
  EXPECT_EQ(Rewards(), "Rewards earned: 0");
}

TEST_F(VideoFlow, WaitingForALoadShowsTheOverlayAfterATenthOfASecondUntilTheVideoStarts) {
  Tap(kWatch);  // the first video is still loading
  EXPECT_EQ(Confirmation::state, Confirmation::kWaitingVideo);
  Step(4);  // 5 frames of waiting: 0.083 s
  EXPECT_FALSE(Shown(kLoading));
  Step(2);  // 0.117 s
  EXPECT_TRUE(Shown(kLoading));
  EXPECT_TRUE(Shown("Confirmation/LoadingVideo/PopUp/CancelBtn"));

  while (!VideoOnScreen() && Shown(kLoading)) Step(1);
  ASSERT_TRUE(VideoOnScreen()) << "the video shows as soon as it has loaded";
  Step(1);  // its start is reported: the overlay goes
  ExpectNoDialog();
  ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
  Step(1);
  EXPECT_EQ(Rewards(), "Rewards earned: 1");
}

TEST_F(QuickFill, AVideoThatStartsWithinATenthOfASecondNeverShowsTheOverlay) {
  Tap(kWatch);
  ASSERT_EQ(Confirmation::state, Confirmation::kWaitingVideo) << "the video had not loaded yet";
  for (int i = 0; i < 12; ++i) {
    EXPECT_FALSE(Shown(kLoading)) << "frame " << i;
    Step(1);
  }
  EXPECT_TRUE(VideoOnScreen());
  ExpectNoDialog();
}

TEST_F(NoFill, WithNoAdvertTheWaitFailsAsSoonAsTheLoadFailsAndTheOfferCanBeTriedAgain) {
  StepSeconds(2);  // the first load failed with nobody waiting: nothing to see
  ExpectNoDialog();

  for (int attempt = 0; attempt < 2; ++attempt) {
    Tap(kWatch);
    StepSeconds(1.35);  // the load it started fails 1.5 s after the tap
    EXPECT_TRUE(Shown(kLoading));
    EXPECT_FALSE(Shown(kFailed));
    StepSeconds(0.2);
    EXPECT_TRUE(Shown(kFailed)) << "the failure shows when the load fails, not after 5 s";
    EXPECT_FALSE(Shown(kLoading));
    EXPECT_EQ(Confirmation::state, Confirmation::kFailed);
    if (attempt == 0) Tap("Confirmation/VideoFailed/PopUp/OkBtn");
    else PressBackKey();
    ExpectNoDialog();
    EXPECT_FALSE(Shown(kExitPrompt));
  }
  StepSeconds(6);
  ExpectNoDialog();
  EXPECT_EQ(Rewards(), "Rewards earned: 0");
  PressBackKey();  // with no dialog the back key is the exit prompt's again
  EXPECT_TRUE(Shown(kExitPrompt));
}

TEST_F(SlowFill, TheWaitEndsAfterFiveRealSecondsEvenWhilePausedAndALateVideoIsNotShown) {
  world.GetTime().SetTimeScale(0);  // the game is paused: the wait counts real time
  Tap(kWatch);
  StepSeconds(4.9);
  EXPECT_TRUE(Shown(kLoading));
  StepSeconds(0.2);
  EXPECT_TRUE(Shown(kFailed));
  Tap("Confirmation/VideoFailed/PopUp/OkBtn");

  StepSeconds(3.5);  // the video has loaded by now, after the wait
  EXPECT_FALSE(VideoOnScreen());
  ExpectNoDialog();
  Tap(kWatch);  // asked for again, it is there at once
  EXPECT_TRUE(VideoOnScreen());
  ExpectNoDialog();
}

TEST_F(VideoFlow, CancellingTheWaitByTheBackKeyOrCancelShowsNoVideoThatLoadsLater) {
  for (const bool byBackKey : {true, false}) {
    SCOPED_TRACE(byBackKey ? "back key" : "CANCEL");
    Tap(kWatch);  // the next video is loading (at the start, and after the one before closed)
    ASSERT_EQ(Confirmation::state, Confirmation::kWaitingVideo);
    StepSeconds(0.3);
    ASSERT_TRUE(Shown(kLoading));
    if (byBackKey) PressBackKey();
    else Tap("Confirmation/LoadingVideo/PopUp/CancelBtn");
    ExpectNoDialog();
    EXPECT_FALSE(Shown(kExitPrompt)) << "the back key went to the video's wait only";
    StepSeconds(2.5);  // the video loads meanwhile
    EXPECT_FALSE(VideoOnScreen());
    ExpectNoDialog();
    Tap(kWatch);  // shown when asked for again
    EXPECT_TRUE(VideoOnScreen());
    ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
  }
}

TEST_F(VideoFlow, TheQuestionAsksFirstNoAndTheBackKeyCloseItYesAsksForTheVideo) {
  StepSeconds(1.6);
  Tap(kAsk);
  ASSERT_TRUE(Shown(kQuestion));
  EXPECT_EQ(At("Confirmation/Dialog/PopUp/Message").GetComponent<Text>()->text,
            "Watch a short video to continue?");
  EXPECT_EQ(Confirmation::state, Confirmation::kYesNo);
  Tap("Confirmation/Dialog/PopUp/NoBtn");
  ExpectNoDialog();
  Tap(kAsk);
  PressBackKey();
  ExpectNoDialog();
  EXPECT_FALSE(Shown(kExitPrompt));
  EXPECT_FALSE(VideoOnScreen());

  Tap(kAsk);
  Tap("Confirmation/Dialog/PopUp/YesBtn");
  EXPECT_TRUE(VideoOnScreen());
  ExpectNoDialog();
}

TEST_F(VideoFlow, TheAdapterAndItsDialogsOutliveTheSceneAndACallerThatIsGoneIsNotCalled) {
  StepSeconds(1.6);
  game::AdController* adapter = game::AdController::_me.Get();
  Tap(kWatch);
  ASSERT_TRUE(VideoOnScreen());
  // The scene changes while the video plays: its caller, the sample page, goes with it.
  ASSERT_TRUE(world.Scenes().LoadImmediately("RewardVideoSample"));
  Step(1);
  EXPECT_EQ(game::AdController::_me.Get(), adapter);
  EXPECT_EQ(world.FindObjectsOfType<game::AdController>().size(), 1u) << "the new scene's copy removed itself";
  EXPECT_EQ(world.FindObjectsOfType<Confirmation>(true).size(), 1u);
  ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
  Step(4);
  EXPECT_EQ(Rewards(), "Rewards earned: 0") << "the reward belonged to the page that is gone";
  ExpectNoDialog();

  Tap(kAsk);  // the kept dialogs answer the new page's taps
  ASSERT_TRUE(Shown(kQuestion));
  Tap("Confirmation/Dialog/PopUp/NoBtn");
  ExpectNoDialog();

  StepSeconds(1.6);  // the kept adapter serves the new page
  Tap(kWatch);
  ASSERT_NO_FATAL_FAILURE(WatchToTheEnd());
  Step(1);
  EXPECT_EQ(Rewards(), "Rewards earned: 1");
}

}  // namespace
