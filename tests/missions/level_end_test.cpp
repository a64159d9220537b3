// The level's end in the gameplay scene: which ground wins a ship or runway level, what a missed
// ring and a mid station do, the completion's timeline from the outro camera to the victory page,
// the stored progress, the star rating and the coins shown, the defeat reasons and the flight of
// a star. The trainer is stood where a case needs it (these are the rules, not the flight).
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "cameras/orbit_cam.h"
#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "menus/sounds_manager.h"
#include "missions/game_manager.h"
#include "missions/level_full_data.h"
#include "missions/mid_station_handler.h"
#include "missions/rewards_tween.h"
#include "missions/star_anim.h"
#include "missions/timer_script.h"
#include "missions/wheel_ground_check.h"
#include "platform/physics/rigidbody.h"
#include "platform/presentation/trail_renderer.h"
#include "platform/render/camera.h"
#include "platform/settings/settings.h"
#include "platform/sound/audio_source.h"
#include "platform/ui/text.h"
#include "progress/my_game_prefs.h"
#include "progress/start_country_manger.h"
#include "support/level_world.h"

using namespace platform;
using namespace testing_support;
using game::GameManager;
using game::LevelManager;

namespace {

// Checks the rules that end a level without flying it. Start enters the level, presses START and
// keeps the aeroplane and its body; a test then places the aeroplane with StandOn, or writes ring
// counts, clock and state into the running level, and lets frames pass. Outcomes are read from the
// game state, from the pages that can be found and from the stored settings. Start has to come
// first, because the pointers are null before it and START itself overwrites values such as the
// ring total and the clock.
class LevelEndRules : public LevelTest {
 protected:
  // May be called again within a test to get a fresh level; plane and body are then replaced, and
  // pointers taken earlier must not be used.
  void Start(const LevelChoiceForTest& choice) {
    EnterLevel(choice);
    PressStart();
    plane = LevelManager::MyPlayer.Get();
    body = plane->GetComponent<Rigidbody>();
  }
  /// Stands the trainer still on its wheels on the top of the world's object at `ground` (its path
  /// below World) and lets it settle for `frames` frames.
  void StandOn(const char* ground, int frames = 20) {
    // The ground has to be active, as the result of Find is used unchecked.
    const Transform& g = world.Find(std::string("World/") + ground)->GetTransform();
    // 1.85 m above the object's position brings the wheels to its surface; the identity rotation
    // stands the aeroplane level, facing along +Z.
    plane->GetTransform().SetPositionAndRotation(g.Position() + Vec3{0, 1.85f, 0}, kIdentity);
    // Speed left from before would count as rolling, and the landing rules ask for a stop.
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
    // With 0 frames nothing is evaluated yet, and the caller decides what happens in the first
    // frame on the ground.
    Frames(frames);
  }
  GameManager::GameState State() const { return GameManager::myScript->MyGameState; }
  std::string Label(const char* path) const { return world.Find(path)->GetComponent<Text>()->text; }
  // The same settings object that the game reads and writes, so a test can plant progress before a
  // rule runs and read it afterwards.
  Settings& Store() { return *world.Get<Settings>(); }

  // Null until Start has run. Both objects belong to the scene, not to the fixture.
  GameObject* plane = nullptr;
  Rigidbody* body = nullptr;
};

// LandingTarget is a static lookup, so this needs neither a world nor the fixture.
TEST(LandingTable, ShipAndRunwayLevelsNameTheGroundThatWinsThemOthersHaveNone) {
  struct Case {
    int theme, level;
    const char* ground;  // null: no landing target
  };
  for (const Case c : {Case{2, 2, "Ship2"}, Case{2, 7, "Ship2"}, Case{2, 10, "Ship2"}, Case{2, 6, "Ship1"},
                       Case{2, 8, "Ship1"}, Case{3, 2, "Runway2"}, Case{3, 7, "Runway2"}, Case{3, 9, "Ship1"},
                       Case{3, 10, "Runway1"}, Case{2, 1, nullptr}, Case{2, 9, nullptr}, Case{3, 1, nullptr},
                       Case{3, 6, nullptr}, Case{1, 2, nullptr}, Case{4, 2, nullptr}}) {
    const char* target = LevelManager::LandingTarget(c.theme, c.level);
    // EXPECT_STREQ compares the characters and not the addresses, and a null target fails the
    // check instead of being read.
    if (c.ground) EXPECT_STREQ(target, c.ground) << "theme " << c.theme << " level " << c.level;
    else EXPECT_EQ(target, nullptr) << "theme " << c.theme << " level " << c.level;
  }
}

TEST_F(LevelEndRules, ThemeTwoLevelTwoIsWonStoppedOnShip2NotOnShip1NorRollingOrAfterTheEnd) {
  Start({.level = 2, .theme = 2});
  // Set after Start, since START puts the layout's own count here. With rings still required, the
  // stop would be judged as a missed-ring failure.
  LevelManager::TotalRings = 0;  // the rings are not what this is about
  StandOn("Carrier/Ship1");
  EXPECT_EQ(game::WheelGroundCheck::myScript->GroundName, "Ship1");
  EXPECT_TRUE(game::WheelGroundCheck::myScript->Is_OnGround);
  EXPECT_EQ(State(), GameManager::GameState::AtInGame) << "the wrong deck";

  // No frames yet: a single one at rest on the right deck could win the level before the rolling
  // case is tried.
  StandOn("LandingShip/Ship2", 0);
  for (int i = 0; i < 20; ++i) {
    // Set again before each frame, because contact with the deck would slow the aeroplane to a
    // stop.
    body->SetVelocity({0, 0, 3});  // rolling
    Frames(1);
  }
  EXPECT_EQ(game::WheelGroundCheck::myScript->GroundName, "Ship2");
  EXPECT_EQ(State(), GameManager::GameState::AtInGame) << "not stopped yet";
  body->SetVelocity({0, 0, 0});
  Frames(2);
  EXPECT_EQ(State(), GameManager::GameState::AtLevelC) << "stopped on Ship2";
}

TEST_F(LevelEndRules, AStopOnTheTargetAfterTheLevelIsLostWinsNothing) {
  Start({.level = 2, .theme = 3});
  LevelManager::TotalRings = 0;
  // The level is marked lost before the aeroplane touches the runway, so the refusal has to come
  // from the state.
  GameManager::myScript->MyGameState = GameManager::GameState::AtLevelF;
  StandOn("Airport2/Runway2");
  // Shows that the winning ground was recognised, so that the unchanged state below is not due to
  // a missed contact.
  EXPECT_EQ(game::WheelGroundCheck::myScript->GroundName, "Runway2");
  EXPECT_EQ(State(), GameManager::GameState::AtLevelF);
  EXPECT_FALSE(world.Find("VictoryPage"));
}

TEST_F(LevelEndRules, LandingWithARingMissedFailsOnceAndFreezesTheAeroplaneFiveSecondsLater) {
  Start({.level = 1});
  run->CollectedRings = 1;  // of 2
  StandOn("Airstrip");      // stopped inside the level's destination
  ASSERT_TRUE(world.Find("DefeatPage"));
  EXPECT_EQ(Label("DefeatPage/Panel/Reason"), "YOU HAVE MISSED STARS");
  EXPECT_EQ(State(), GameManager::GameState::AtLevelF);
  EXPECT_FALSE(game::TimerScript::myScript->Enabled()) << "the clock stops";
  EXPECT_TRUE(run->ApplyBrakes);
  // Closed by hand so that a second failure would be seen opening the page again.
  world.Find("DefeatPage")->SetActive(false);
  run->LevelComplete_Call();  // a second attempt, as a second destination would make
  EXPECT_FALSE(world.Find("DefeatPage")) << "failed once";
  // StandOn's 20 frames count as well, about 0.33 s: 0.33 + 4.6 = 4.93 s is just before the
  // freeze, and 0.2 s more is just after it.
  Seconds(4.6);
  EXPECT_FALSE(body->IsKinematic());
  Seconds(0.2);
  EXPECT_TRUE(body->IsKinematic()) << "frozen 5 s after the landing";
}

TEST_F(LevelEndRules, AMidStationWithHalfTheRingsStopsThereAndWithFewerFails) {
  Start({.level = 2});
  ASSERT_EQ(LevelManager::TotalRings, 4);
  struct Case {
    int collected, tableRings;
    bool goesOn;
  };
  // 2 of 4 is exactly half and is enough, 1 of 4 is not, and a table entry of 0 asks for nothing,
  // so 0 collected goes on.
  for (const Case c : {Case{2, 4, true}, Case{1, 4, false}, Case{0, 0, true}}) {
    // Started afresh for each row, since the defeat state, the open panel and the frozen body
    // would carry over.
    Start({.level = 2});
    // Index 1 is level 2. The station check goes by this table: in the last row TotalRings is
    // still 4 after START, yet no rings are needed.
    run->TotalRingsInLevel[1] = c.tableRings;
    run->CollectedRings = c.collected;
    game::MidStationHandler::NextStation = "Harbour";
    run->MidDestination_check();
    // The verdict comes after 1 s, so it is looked for at 0.9 s and again at 1.1 s.
    Seconds(0.9);
    EXPECT_FALSE(world.Find("Hud/MidStation/Panel")) << c.collected << " rings: nothing for a second";
    Seconds(0.2);
    EXPECT_EQ(world.Find("Hud/MidStation/Panel") != nullptr, c.goesOn) << c.collected << " of 4 rings";
    EXPECT_EQ(body->IsKinematic(), c.goesOn) << "stopped there after 1 s";
    EXPECT_EQ(world.Find("DefeatPage") != nullptr, !c.goesOn);
    EXPECT_EQ(State(), c.goesOn ? GameManager::GameState::AtInGame : GameManager::GameState::AtLevelF);
    if (!c.goesOn) {
      EXPECT_EQ(Label("DefeatPage/Panel/Reason"), "YOU HAVE MISSED STARS");
    }
  }
}

TEST_F(LevelEndRules, AWonLevelRunsTheOutroThenTheSweepThenTheVictoryPage) {
  // Stored before the level is entered, so that the step from 1 to 2 can be dated to the 3 s mark.
  Store().SetInt("w1", 1);
  Start({.level = 1});
  run->CollectedRings = LevelManager::TotalRings;
  StandOn("Airstrip", 0);
  // Steps frame by frame to catch the frame of the win, as the timeline below is measured from it.
  // The limit of 60 keeps a level that is not won from looping forever.
  for (int i = 0; i < 60 && State() == GameManager::GameState::AtInGame; ++i) Frames(1);
  const double won = world.GetTime().Seconds();
  ASSERT_EQ(State(), GameManager::GameState::AtLevelC) << "stopped inside the destination";

  // At once: the outro camera (the intro's) beside the aeroplane looking at it; the chase camera,
  // the flight model and the pilot switched off.
  const Transform& outro = world.Find("Intro Camera")->GetTransform();
  // Both vectors have length 1, so the dot product is the cosine of the angle between them; above
  // 0.999 means less than about 2.6 degrees off.
  const auto looksAtThePlane = [&] {
    return glm::dot(outro.Forward(), glm::normalize(plane->GetTransform().Position() - outro.Position())) > 0.999f;
  };
  const Vec3 placed = outro.Position();
  // The camera's place is given in the aeroplane's own axes; half a metre is allowed for the
  // aeroplane still settling on its wheels.
  EXPECT_LT(glm::length(placed - plane->GetTransform().TransformPoint({-283, 12, 16})), 0.5f);
  EXPECT_TRUE(looksAtThePlane());
  ASSERT_TRUE(Camera::Main(world));
  EXPECT_EQ(Camera::Main(world)->GetGameObject().Name(), "Intro Camera") << "the picture is the outro camera's";
  EXPECT_FALSE(world.Find("CameraRig/Pivot"));
  EXPECT_FALSE(plane->GetComponent<game::AeroplaneController>()->Enabled());
  EXPECT_FALSE(plane->GetComponent<game::AeroplaneUserControl4Axis>()->Enabled());
  EXPECT_TRUE(game::SoundsManager::myScript->Sound_LC->GetComponent<AudioSource>()->IsPlaying());

  Seconds(2.9);
  EXPECT_FALSE(run->Is_LevelCompleted);
  EXPECT_EQ(Store().GetInt("w1"), 1) << "progress at 3 s";
  EXPECT_LT(glm::length(outro.Position() - placed), 1e-3f) << "left standing where it was put";
  EXPECT_TRUE(looksAtThePlane()) << "and still turned to the aeroplane";
  // Passes the 3 s mark: 2.9 + 0.15 = 3.05 s after the win.
  Seconds(0.15);
  EXPECT_TRUE(run->Is_LevelCompleted);
  EXPECT_TRUE(world.GetLog().Contains("Level Completed"));
  EXPECT_EQ(Store().GetInt("w1"), 2);
  game::OrbitCam& orbit = *game::OrbitCam::myScript;
  EXPECT_TRUE(orbit.IsCameraActive()) << "the orbit view sweeps";
  Seconds(0.45);
  // The offset runs from 2 to 25 in the second after 3 s. At about 3.5 s that is 2 + 23 * 0.5 =
  // 13.5; the tolerance of 1 covers a frame or two of difference.
  EXPECT_NEAR(orbit.CameraXOffset, 2 + (25 - 2) * float(world.GetTime().Seconds() - won - 3), 1.0f);
  EXPECT_FALSE(world.Find("VictoryPage"));
  // Now about 4.05 s after the win: the sweep has ended and the page is open, while the body stays
  // free until 5 s.
  Seconds(0.55);
  EXPECT_NEAR(orbit.CameraXOffset, 25, 1e-3f);
  EXPECT_FALSE(orbit.IsCameraActive());
  EXPECT_TRUE(world.Find("VictoryPage/Panel/Rewards"));
  EXPECT_EQ(LevelManager::checkPointScore, 0);
  EXPECT_FALSE(body->IsKinematic());
  Seconds(1.05);
  EXPECT_TRUE(body->IsKinematic()) << "frozen at 5 s";
}

// The stored progress of a won level; slot 0 is Germany ("w1"), slot 1 France ("w2").
TEST_F(LevelEndRules, ProgressOpensTheNextLevelAndAfterTheEighthTheNextCountryButAReplayNothing) {
  // The level is entered once; the rows then rewrite the store and call the progress rule
  // directly.
  Start({.level = 3});
  struct Case {
    int training, slot, level, counter;  // counter: the slot's stored counter before (0: absent)
    int counterAfter;
    const char* opened;  // the next country's flag now 1, or null
    int trainingAfter;
  };
  // The counter moves when the level flown is the newest open one: 3 at counter 3 gives 4, while 3
  // at counter 8 is a replay and leaves 8. From level 8 on the next country opens too. With
  // Training at 1 or 2 the win sets Training to 3 and leaves the counter alone.
  for (const Case c : {Case{5, 0, 3, 3, 4, nullptr, 5}, Case{5, 0, 3, 8, 8, nullptr, 5},
                       Case{5, 0, 8, 8, 9, "France", 5}, Case{5, 0, 9, 9, 10, "France", 5},
                       Case{5, 8, 8, 8, 9, "Sweden", 5}, Case{5, 9, 1, 1, 2, nullptr, 5},
                       Case{1, 0, 3, 3, 3, nullptr, 3}, Case{2, 0, 3, 3, 3, nullptr, 3}}) {
    Store().SetInt("Training", c.training);
    Store().SetInt(game::MyGamePrefs::Selected_Level, c.level);
    const std::string counter = game::MyGamePrefs::LevelCounterKey(c.slot);
    Store().SetInt(counter, c.counter);
    // Tells the progress rule which country's counter and successor to use.
    game::StartCountryManger::StoredIndex = c.slot;
    // An empty key means that no country follows this slot, so nothing is stored or read for it.
    const std::string next = game::MyGamePrefs::CountryKey(c.slot + 1);
    // Closed again before the call, since an earlier row may have opened the same country: France
    // is opened twice.
    if (!next.empty()) Store().SetInt(next, 0);
    run->CheckLevelComplete_Stuff();
    const std::string what = "training " + std::to_string(c.training) + ", slot " + std::to_string(c.slot) +
                             ", level " + std::to_string(c.level) + " of " + std::to_string(c.counter);
    EXPECT_EQ(Store().GetInt(counter), c.counterAfter) << what;
    EXPECT_EQ(Store().GetInt("Training"), c.trainingAfter) << what;
    if (!next.empty()) {
      EXPECT_EQ(Store().GetInt(next), c.opened ? 1 : 0) << what;
    }
    if (c.opened) {
      EXPECT_EQ(next, c.opened);
    }
  }
}

struct Rating {
  int level;
  float timeLeft;  // s on the clock at the end
  int stars;       // collected
  bool second, third;
  int coins;       // shown: the scene's 1000 and the stars' values
  const char* why;
};

class StarRating : public LevelEndRules, public ::testing::WithParamInterface<Rating> {};

TEST_P(StarRating, TheSecondStarIsForTimeTheThirdForStarsEachOnItsOwn) {
  const Rating& r = GetParam();
  // Planted before the level starts, to show what becomes of an older rating: it is replaced when
  // a star is earned and stays when none is.
  Store().SetInt("LevelStars" + std::to_string(r.level), 1);  // an earlier rating
  Start({.level = r.level});
  // Level 1 allows 240 s, so 80 s is exactly a third and earns nothing while 80.01 s does. On
  // level 3 a third of 470 s is about 156.7 s: 200 s is enough, 10 s is not. Written after Start,
  // as START sets the clock.
  game::TimerScript::myScript->TimerTimeInSec = r.timeLeft;
  run->CollectedStars = r.stars;
  // The page is switched on before the rewards singleton on it is read.
  run->Victory_Page->SetActive(true);
  game::Rewards_Tween& rewards = *game::Rewards_Tween::myScript;
  rewards.CheckCoins();
  EXPECT_EQ(rewards.Stars[1]->ActiveSelf(), r.second) << r.why;
  EXPECT_EQ(rewards.Stars[2]->ActiveSelf(), r.third) << r.why;
  // The second and third star add their coins independently: on level 1 the third alone gives 1000
  // + 200 = 1200, both give 1000 + 100 + 200 = 1300.
  EXPECT_EQ(rewards.Text_Coins->text, std::to_string(r.coins)) << r.why;
  // The number stored is the highest star earned, not how many: the third star without the second
  // still stores 3.
  EXPECT_EQ(Store().GetInt("LevelStars" + std::to_string(r.level)), r.third ? 3 : r.second ? 2 : 1)
      << r.why << ": the last star earned, over any earlier rating; neither keeps it";
}

// Level 1: 240 s for the stars, none to collect, star coins 100 and 200; level 3: 470 s, 3 stars, 200 and 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarRating,
    ::testing::Values(Rating{1, 80, 0, false, true, 1200, "exactly a third of the time left"},
                      Rating{1, 80.01f, 0, true, true, 1300, "a little more than a third"},
                      Rating{3, 10, 3, false, true, 1300, "every star, but late"},
                      Rating{3, 200, 2, true, false, 1200, "quick, a star missed"},
                      Rating{3, 10, 2, false, false, 1000, "late and a star missed"}));

TEST_F(LevelEndRules, SetStarsShowsAndStoresOnlyOneToThree) {
  Start({.level = 2});
  run->Victory_Page->SetActive(true);
  game::Rewards_Tween& rewards = *game::Rewards_Tween::myScript;
  // The values next to the valid range on both sides, and a negative one. They run before the
  // valid call, while the key is still absent.
  for (const int value : {0, 4, -1}) {
    rewards.SetStars(value);
    EXPECT_FALSE(Store().HasKey("LevelStars2")) << value;
  }
  rewards.SetStars(2);
  EXPECT_TRUE(rewards.Stars[1]->ActiveSelf());
  EXPECT_EQ(Store().GetInt("LevelStars2"), 2);
}

TEST_F(LevelEndRules, EachDefeatReasonHasItsTextAndAnUnknownOneLeavesTheLabel) {
  Start({.level = 1});
  struct Case {
    const char* reason;
    const char* text;
  };
  // The order of the rows matters: "Lost" is not a known reason, so the text expected for it is
  // the one left by "TimeOut" just before.
  for (const Case c : {Case{"Crashed", "YOUR FLIGHT WAS CRASHED"}, Case{"notcollected", "YOU HAVE MISSED STARS"},
                       Case{"TimeOut", "TIME IS OVER"}, Case{"Lost", "TIME IS OVER"}}) {
    run->Defeat_In(c.reason);
    EXPECT_EQ(Label("DefeatPage/Panel/Reason"), c.text) << c.reason;
  }
  EXPECT_TRUE(world.Find("DefeatPage"));
  PressBack();  // the defeat page's back key goes home, not to the pause page
  EXPECT_FALSE(world.Find("Pause/PausePage"));
  EXPECT_EQ(world.Scenes().Active().name, "Loading");
}

TEST_F(LevelEndRules, AStarPopsFliesToItsTargetShrinksAndItsTrailGoesOff) {
  Start({.level = 1});
  GameObject& page = world.CreateObject("Page");
  // Star and target share one parent, so their local positions can be compared directly.
  GameObject& star = world.CreateObject("Star", &page.GetTransform());
  GameObject& target = world.CreateObject("Target", &page.GetTransform());
  target.GetTransform().SetLocalPosition({100, -50, 0});
  auto& trail = star.AddComponent<TrailRenderer>();
  auto& flight = page.AddComponent<game::StarAnim>();
  flight.myObj = &star;
  flight.Target = &target;
  flight.lrender = &trail;
  // Placed off the origin so that the jump back to it in callstar can be seen.
  star.GetTransform().SetLocalPosition({30, 30, 0});
  flight.callstar();
  EXPECT_EQ(star.GetTransform().LocalPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(star.GetTransform().LocalScale(), Vec3(0, 0, 0));
  Seconds(0.25);
  EXPECT_NEAR(star.GetTransform().LocalScale().x, 1, 1e-3f) << "full size after 0.2 s";
  EXPECT_EQ(star.GetTransform().LocalPosition(), Vec3(0, 0, 0)) << "still, until 1 s";
  // 0.25 + 1.3 = 1.55 s after the call, just past the end of the flight, which lasts from 1 s to
  // 1.5 s.
  Seconds(1.3);
  EXPECT_LT(glm::length(star.GetTransform().LocalPosition() - Vec3(100, -50, 0)), 1e-3f) << "at the target by 1.5 s";
  EXPECT_TRUE(trail.Enabled());
  Seconds(0.3);
  EXPECT_FALSE(trail.Enabled()) << "off at 1.8 s";
  // 2.3 s after the call in all; the star has shrunk to nothing at its target by then.
  Seconds(0.45);
  EXPECT_NEAR(star.GetTransform().LocalScale().x, 0, 1e-3f) << "gone by 2.2 s";
}

}  // namespace
