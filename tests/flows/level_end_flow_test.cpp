// A level's end as a player meets it, driven only through the device: tilt and the lever, taps on
// named buttons, the back key and the local ad network's clock. Levels are won by landing (a
// destination in theme 1, Ship2 and Runway2 in themes 2 and 3) and the stored progress is checked
// afterwards; a crash is flown into the ground and continued with a rewarded video watched to its
// end, or declined into the defeat page and retried; the clock runs out; the game is paused,
// resumed and left; with no advert to be had the offer fails cleanly. Every flow ends with a check
// that the store holds nothing but the game's keys in their forms.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "menus/loading_manager.h"
#include "menus/menu_manager.h"
#include "menus/phase_tween.h"
#include "missions/game_manager.h"
#include "missions/timer_script.h"
#include "missions/wheel_ground_check.h"
#include "platform/physics/physics_world.h"
#include "platform/presentation/particle_system.h"
#include "platform/render/camera.h"
#include "platform/sound/audio_service.h"
#include "platform/sound/audio_source.h"
#include "menus/sounds_manager.h"
#include "progress/coin_manager.h"
#include "services/confirmation.h"
#include "support/level_flight.h"

using namespace platform;
using namespace testing_support;
using game::GameManager;
using game::LevelManager;

namespace {

constexpr const char* kCrashOffer = "CrashOffer";
constexpr const char* kTimeOffer = "TimeOffer";
constexpr const char* kDefeat = "DefeatPage";
constexpr const char* kVictory = "VictoryPage";
constexpr const char* kPausePage = "Pause/PausePage";

class LevelEnd : public LevelFlight {
 protected:
  explicit LevelEnd(TestAdOptions ads = ManualClockAds()) : LevelFlight(ads) {
    world.Scenes().Subscribe([this](const SceneInfo& s) { arrived.push_back(s.name); });
  }
  void TearDown() override { EXPECT_TRUE(OnlyDesignKeys()); }

  bool VideoOnScreen() {
    const std::optional<AdOverlay> shown = Network().Overlay();
    return shown && shown->kind == AdKind::RewardedVideo;
  }
  GameManager& Game() { return *GameManager::myScript; }
  /// Frames until `done` holds, at most `seconds`; whether it came to hold.
  template <class Done>
  bool Until(Done done, double seconds) {
    for (int i = 0; i < int(seconds * 60) && !done(); ++i) Frames(1);
    return done();
  }
  /// Frames until the scene `name` has arrived (through the loading scene).
  bool Arrives(const std::string& name) {
    return Until([&] { return !arrived.empty() && arrived.back() == name; }, 10);
  }

  std::vector<std::string> arrived;  // scenes loaded since the start, in order
};

struct Win {
  const char* level;
  int theme;
  Autopilot::Strip strip;
  const char* ground;  // the ground name the aeroplane comes to rest on
  int counter;         // the country's level counter stored by an earlier run
  bool quick;          // more than a third of the level's time left at the end: the second star
  const char* name;
};

class Winning : public LevelEnd, public ::testing::WithParamInterface<Win> {};

TEST_P(Winning, ALandingWinsTheLevelWithItsStarsItsPriceAndTheNextLevel) {
  const Win& w = GetParam();
  Seed("w1", w.counter);
  Seed("currency", 2000);
  Enter(w.level, w.theme);
  const int level = run->Selected_Level;
  const bool newest = level >= w.counter;
  TakeOff();
  FlyTheRoute();
  ASSERT_EQ(run->CollectedRings, LevelManager::TotalRings);
  ASSERT_EQ(run->CollectedStars, run->TotalStarsInLevel[size_t(level - 1)]) << "every star on the way";
  LandOn(w.strip);
  EXPECT_EQ(game::WheelGroundCheck::myScript->GroundName, w.ground);

  // Won where it stopped: the outro camera looks on, the chase camera rests, the clock stops.
  EXPECT_EQ(Game().MyGameState, GameManager::GameState::AtLevelC);
  EXPECT_TRUE(Shown("Intro Camera")) << "the intro's camera, left beside the aeroplane";
  EXPECT_FALSE(Shown("CameraRig/Pivot"));
  const float clockLeft = game::TimerScript::myScript->TimerTimeInSec;
  EXPECT_EQ(clockLeft > run->LevelTime[size_t(level - 1)] / 3, w.quick) << clockLeft << " s left";
  Seconds(3);
  EXPECT_TRUE(run->Is_LevelCompleted);
  EXPECT_FALSE(Shown(kVictory));
  EXPECT_TRUE(Until([&] { return Shown(kVictory); }, 1.1)) << "1 s after the orbit view's sweep";
  Frames(1);  // the panel's labels start
  EXPECT_EQ(Label("VictoryPage/Panel/Rewards/Coins/Amount"), "1000") << "the layout's reward first";
  EXPECT_EQ(Label("VictoryPage/Panel/Rewards/Paid/Amount"), newest ? "1000" : "500");
  EXPECT_EQ(game::CoinManager::coins(world), 2000 + (newest ? 1000 : 500)) << "the level price paid into the wallet";
  EXPECT_EQ(Label("VictoryPage/Panel/Wallet/Amount"), std::to_string(game::CoinManager::coins(world)));

  // The rating, a moment later: the stars earned come in one by one.
  EXPECT_TRUE(Until([&] { return Shown("VictoryPage/Panel/Rewards/Stars/Star3"); }, 1));
  EXPECT_EQ(Shown("VictoryPage/Panel/Rewards/Stars/Star2"), w.quick);
  EXPECT_TRUE(Shown("VictoryPage/Panel/Rewards/Stars/Star1"));
  const Transform& third = finger.Object("VictoryPage/Panel/Rewards/Stars/Star3")->GetTransform();
  EXPECT_LT(third.LocalScale().x, 0.01f) << "the third star waits for the second";
  Seconds(1);
  EXPECT_NEAR(third.LocalScale().x, 1, 1e-3f);
  const Vec3 coins = run->StarValues[size_t(level - 1)];
  EXPECT_EQ(Label("VictoryPage/Panel/Rewards/Coins/Amount"),
            std::to_string(1000 + (w.quick ? int(coins.y) : 0) + int(coins.z)));

  // What is stored: the rating, and the next level when this was the newest.
  auto& store = *world.Get<Settings>();
  EXPECT_EQ(store.GetInt("LevelStars" + std::to_string(level)), 3) << "the last star earned, also without the second";
  EXPECT_EQ(store.GetInt("w1"), newest ? w.counter + 1 : w.counter);
  EXPECT_FALSE(store.HasKey("France")) << "the next country opens at 9 levels";
  EXPECT_EQ(store.GetInt("playingLevel"), level);

  // NEXT goes to the menu through the loading scene, which opens on the plane page.
  ASSERT_TRUE(finger.Tap("VictoryPage/Panel/NextBtn"));
  EXPECT_TRUE(game::Phase_Tween::ComingFromPlayArea);
  ASSERT_TRUE(Arrives("Menu"));
  EXPECT_EQ(arrived, (std::vector<std::string>{"Loading", "GameplayEurope", "Loading", "Menu"}));
  Seconds(1);
  EXPECT_FALSE(game::MenuManager::ComingForUpgrade) << "the menu took the flag and opened the plane page";
}

INSTANTIATE_TEST_SUITE_P(
    Set1, Winning,
    ::testing::Values(Win{"1/3", 1, strips::kRunway1North, "Runway1", 3, true, "Theme1Level3AtItsDestination"},
                      Win{"1/2", 2, strips::kShip2, "Ship2", 5, true, "Theme2Level2OnShip2"},
                      Win{"1/2", 3, strips::kRunway2South, "Runway2", 2, false, "Theme3Level2OnRunway2"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(LevelEnd, ACrashShowsTheWreckAndAVideoWatchedToItsEndContinuesFromTheRespawnPose) {
  Enter("1/1");
  TakeOff();
  const Vec3 respawn = run->SavePointPos->Position();
  GameObject& aeroplane = *LevelManager::MyPlayer;
  DiveIntoTheGround();

  // The wreck where it hit, in place of the aeroplane, in a world that stands still.
  EXPECT_FALSE(world.Get<PhysicsWorld>()->SimulationEnabled());
  GameObject* wreck = game::GroundCheck::myScript->ModelBlast.Get();
  ASSERT_TRUE(wreck);
  EXPECT_TRUE(wreck->ActiveInHierarchy());
  EXPECT_EQ(wreck->GetTransform().Parent(), nullptr) << "left where it hit";
  EXPECT_LT(glm::length(wreck->GetTransform().Position() - aeroplane.GetTransform().Position()), 1);
  EXPECT_FALSE(aeroplane.GetTransform().Find("Model")->GetGameObject().ActiveSelf()) << "the intact model goes";
  EXPECT_TRUE(wreck->GetTransform().Find("Fireball")->GetGameObject().GetComponent<ParticleSystem>()->IsPlaying());
  EXPECT_TRUE(game::SoundsManager::myScript->Sound_Blast->GetComponent<AudioSource>()->IsPlaying());
  EXPECT_EQ(Camera::Main(world)->farClip, game::GroundCheck::kCrashFarClip);

  // The offer 0.3 s after the impact, its ring emptying; the clock waits meanwhile.
  Seconds(0.25);
  EXPECT_FALSE(Shown(kCrashOffer));
  ASSERT_TRUE(Until([&] { return Shown(kCrashOffer); }, 0.1));
  EXPECT_TRUE(LevelManager::Lfailed);
  const float clock = game::TimerScript::myScript->TimerTimeInSec;
  Seconds(2);
  EXPECT_NEAR(Game().myFUnImage->FillAmount(), 0.6f, 0.02f);
  EXPECT_EQ(game::TimerScript::myScript->TimerTimeInSec, clock);
  world.NotifyApplicationPause(true);  // the phone's home button and back: the offer holds the game
  world.NotifyApplicationPause(false);
  Frames(1);
  EXPECT_FALSE(Shown(kPausePage));

  // WATCH: the preloaded video at once; the offer no longer closes by itself.
  ASSERT_TRUE(finger.Tap("CrashOffer/PopUp/WatchBtn"));
  ASSERT_TRUE(VideoOnScreen());
  Seconds(4);
  EXPECT_TRUE(Shown(kCrashOffer)) << "past the offer's 5 s while the video plays";
  ASSERT_TRUE(Until([&] { return !VideoOnScreen(); }, 16));
  Frames(1);

  // The reward: on the respawn pose, whole, the world moving, the clock going on from where it was.
  EXPECT_FALSE(Shown(kCrashOffer));
  EXPECT_FALSE(LevelManager::Lfailed);
  EXPECT_FALSE(game::GroundCheck::crashLife);
  EXPECT_TRUE(world.Get<PhysicsWorld>()->SimulationEnabled());
  EXPECT_LT(glm::length(aeroplane.GetTransform().Position() - respawn), 0.5f);
  EXPECT_TRUE(aeroplane.GetTransform().Find("Model")->GetGameObject().ActiveSelf());
  EXPECT_FALSE(wreck->ActiveSelf());
  EXPECT_EQ(wreck->GetTransform().Parent(), aeroplane.GetTransform().Find("Model/Wreck")) << "back under the model";
  EXPECT_EQ(Camera::Main(world)->farClip, game::GroundCheck::kFlyingFarClip);
  EXPECT_NEAR(game::TimerScript::myScript->TimerTimeInSec, clock, 0.05f);
  Seconds(1);
  EXPECT_NEAR(game::TimerScript::myScript->TimerTimeInSec, clock - 1, 0.05f);
  PressBack();
  EXPECT_TRUE(Shown(kPausePage)) << "flying again: the back key pauses";
  PressBack();

  // And it flies: the lever is still up, the take-off again and through the first ring.
  ASSERT_TRUE(autopilot.FlyThrough({{0, 128, 2000}, {0, 0, 1}}));
  EXPECT_EQ(run->CollectedRings, 1);
  EXPECT_EQ(Game().MyGameState, GameManager::GameState::AtInGame);
}

TEST_F(LevelEnd, ACrashDeclinedRaisesTheCameraOpensTheDefeatPageAndRetryStartsAFreshRun) {
  Enter("1/1");
  TakeOff();
  DiveIntoTheGround();
  ASSERT_TRUE(Until([&] { return Shown(kCrashOffer); }, 1));
  ASSERT_TRUE(finger.Tap("CrashOffer/PopUp/NoBtn"));
  EXPECT_FALSE(Shown(kCrashOffer));
  EXPECT_EQ(Game().MyGameState, GameManager::GameState::AtLevelF);
  const float height = Camera::Main(world)->GetTransform().Position().y;
  const float wreck = LevelManager::MyPlayer->GetTransform().Position().y;
  Seconds(0.9);
  EXPECT_FALSE(Shown(kDefeat)) << "the camera rises first";
  EXPECT_GT(Camera::Main(world)->GetTransform().Position().y, height + 30);
  ASSERT_TRUE(Until([&] { return Shown(kDefeat); }, 0.3));
  EXPECT_NEAR(Camera::Main(world)->GetTransform().Position().y, wreck + game::GroundCheck::kRiseHeight, 1);
  EXPECT_EQ(Label("DefeatPage/Panel/Reason"), "YOUR FLIGHT WAS CRASHED");
  EXPECT_TRUE(LevelManager::Lfailed) << "no landing can win it now";
  world.NotifyApplicationFocus(false);  // away and back: the defeat page holds the game
  world.NotifyApplicationFocus(true);
  Frames(1);
  EXPECT_FALSE(Shown(kPausePage));

  ASSERT_TRUE(finger.Tap("DefeatPage/Panel/RetryBtn"));
  ASSERT_TRUE(Arrives("GameplayEurope"));
  EXPECT_EQ(arrived, (std::vector<std::string>{"Loading", "GameplayEurope", "Loading", "GameplayEurope"}));
  Frames(2);
  EXPECT_TRUE(game::MenuManager::ComingForUpgrade);
  EXPECT_FALSE(LevelManager::myScript->Is_LevelStarted) << "a fresh run";
  EXPECT_FALSE(LevelManager::Lfailed);
  EXPECT_FALSE(game::GroundCheck::crashLife);
  EXPECT_TRUE(world.Get<PhysicsWorld>()->SimulationEnabled()) << "the crash's freeze went with the scene";
  EXPECT_TRUE(Shown("TaskPopUp/Panel"));
  run = LevelManager::myScript.Get();
  TakeOff();
  EXPECT_TRUE(autopilot.FlyThrough({{0, 70, 1210}, {0, 0, 1}})) << "and flies";
}

TEST_F(LevelEnd, TheClockRunningOutOffersSixtySecondsMoreAndThenTimeIsOver) {
  Enter("1/1");
  TakeOff();
  // Climb out north over the rings, then turn and fly south over the sea (the ridge in the north
  // stands higher than the trainer flies) until the clock is out.
  bool southbound = false;
  const auto flyUntilTheOffer = [&](double seconds) {
    for (int i = 0; i < int(seconds * 60) && !Shown(kTimeOffer); ++i) {
      if (plane->GetTransform().Position().z > 4000) southbound = true;
      if (i % 6 == 0) pilot.SteerTo(*plane, southbound ? Vec3{0, 300, -60000} : Vec3{0, 300, 60000});
      Frames(1);
    }
  };
  flyUntilTheOffer(run->_LFULLDATA->LeveL_Time + 60);  // the layout's time, and the time ring's 30 s
  ASSERT_TRUE(Shown(kTimeOffer));
  EXPECT_LE(game::TimerScript::myScript->TimerTimeInSec, 0);
  EXPECT_TRUE(LevelManager::Lfailed);
  const Vec3 where = plane->GetTransform().Position();

  ASSERT_TRUE(finger.Tap("TimeOffer/PopUp/WatchBtn"));
  ASSERT_TRUE(VideoOnScreen());
  ASSERT_TRUE(Until([&] { return !VideoOnScreen(); }, 16));
  Frames(1);
  EXPECT_FALSE(Shown(kTimeOffer));
  EXPECT_NEAR(game::TimerScript::myScript->TimerTimeInSec, 60, 0.05f) << "a minute more";
  // On from where it was: at most one physics step (0.02 s) flown since the offer closed.
  EXPECT_LT(glm::length(plane->GetTransform().Position() - where), 0.02f * plane->ForwardSpeed() + 0.5f)
      << "on from where it was";
  Frames(6);
  EXPECT_GT(plane->ForwardSpeed(), 80) << "as fast as it was";
  EXPECT_EQ(Game().MyGameState, GameManager::GameState::AtInGame);

  // Out again: this time the offer runs its 5 s out.
  flyUntilTheOffer(61);
  ASSERT_TRUE(Shown(kTimeOffer));
  Seconds(4.9);
  EXPECT_TRUE(Shown(kTimeOffer));
  ASSERT_TRUE(Until([&] { return !Shown(kTimeOffer); }, 0.2));
  ASSERT_TRUE(Until([&] { return Shown(kDefeat); }, 1.2));
  EXPECT_EQ(Label("DefeatPage/Panel/Reason"), "TIME IS OVER");
  PressBack();  // the defeat page's back key: home
  ASSERT_TRUE(Arrives("Menu"));
}

TEST_F(LevelEnd, PauseAndResumeWithinASecondNeverFreezeTimeAndHomeLeavesForTheMenu) {
  Enter("1/1");
  TakeOff();
  Seconds(3);
  ASSERT_TRUE(finger.Tap("Hud/PauseBtn"));
  EXPECT_TRUE(Shown(kPausePage));
  EXPECT_EQ(world.Get<AudioService>()->ListenerVolume(), 0);
  Seconds(0.5);
  ASSERT_TRUE(finger.Tap("Pause/PausePage/PopUp/ResumeBtn"));
  EXPECT_FALSE(Shown(kPausePage));
  EXPECT_EQ(world.Get<AudioService>()->ListenerVolume(), 1);
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    ASSERT_EQ(world.GetTime().TimeScale(), 1) << "frame " << i << " after the resume";
  }

  // Held longer, the world stops a second after the page opened; the back key goes on.
  PressBack();
  EXPECT_TRUE(Shown(kPausePage));
  EXPECT_EQ(world.GetTime().TimeScale(), 1) << "the page is up, the world still moves";
  Seconds(1.1);
  EXPECT_EQ(world.GetTime().TimeScale(), 0);
  const Vec3 at = plane->GetTransform().Position();
  const float clock = game::TimerScript::myScript->TimerTimeInSec;
  Seconds(1);
  EXPECT_EQ(plane->GetTransform().Position(), at);
  EXPECT_EQ(game::TimerScript::myScript->TimerTimeInSec, clock);
  PressBack();
  EXPECT_FALSE(Shown(kPausePage));
  EXPECT_EQ(world.GetTime().TimeScale(), 1);
  Seconds(0.5);
  EXPECT_GT(glm::length(plane->GetTransform().Position() - at), 5) << "moving on";

  // Away from the game and back: the pause page waits for the player.
  world.NotifyApplicationPause(true);
  world.NotifyApplicationPause(false);
  Frames(1);
  EXPECT_TRUE(Shown(kPausePage));
  Seconds(1.5);
  ASSERT_TRUE(finger.Tap("Pause/PausePage/PopUp/HomeBtn"));
  ASSERT_TRUE(Arrives("Menu"));
  EXPECT_EQ(world.GetTime().TimeScale(), 1);
  EXPECT_EQ(game::LoadingManager::SceneName, "Menu");
  Seconds(1);
  EXPECT_FALSE(game::MenuManager::ComingForUpgrade) << "the menu opened on the plane page";
}

/// A network that never fills: the game must stay playable.
class NoAdverts : public LevelEnd {
 protected:
  static TestAdOptions NoFill() {
    TestAdOptions ads = ManualClockAds();
    ads.fillRate = 0;
    return ads;
  }
  NoAdverts() : LevelEnd(NoFill()) {}
};

TEST_F(NoAdverts, TheContinueOfferFailsCleanlyAndTheLevelCanBeLost) {
  Enter("1/1");
  TakeOff();
  DiveIntoTheGround();
  ASSERT_TRUE(Until([&] { return Shown(kCrashOffer); }, 1));
  ASSERT_TRUE(finger.Tap("CrashOffer/PopUp/WatchBtn"));
  EXPECT_EQ(game::Confirmation::state, game::Confirmation::kWaitingVideo);
  ASSERT_TRUE(Until([&] { return Shown("Confirmation/LoadingVideo"); }, 0.2)) << "waiting: the loading overlay";
  ASSERT_TRUE(Until([&] { return Shown("Confirmation/VideoFailed"); }, 5.5)) << "no video: the failure dialog";
  EXPECT_FALSE(Shown("Confirmation/LoadingVideo"));
  EXPECT_FALSE(VideoOnScreen());
  Seconds(8);
  EXPECT_TRUE(Shown(kCrashOffer)) << "the offer waits for the player";
  ASSERT_TRUE(finger.Tap("Confirmation/VideoFailed/PopUp/OkBtn"));
  EXPECT_FALSE(Shown("Confirmation/VideoFailed"));
  ASSERT_TRUE(finger.Tap("CrashOffer/PopUp/WatchBtn"));  // once more, and the back key this time
  ASSERT_TRUE(Until([&] { return Shown("Confirmation/VideoFailed"); }, 5.5));
  PressBack();
  EXPECT_FALSE(Shown("Confirmation/VideoFailed"));
  EXPECT_TRUE(Shown(kCrashOffer));
  PressBack();  // the offer's back key declines it
  EXPECT_FALSE(Shown(kCrashOffer));
  ASSERT_TRUE(Until([&] { return Shown(kDefeat); }, 1.2));
  EXPECT_EQ(Label("DefeatPage/Panel/Reason"), "YOUR FLIGHT WAS CRASHED");
}

}  // namespace
