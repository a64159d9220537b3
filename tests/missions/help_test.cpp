// The tutorial and the task pop-up: the task text by the training state, how START opens the HUD
// for a first run, a frozen second run and a trained player, the walkthrough's OK buttons, the
// timed hints, the help triggers' order, the tilt hints of the first level and the random tip.
#include <gtest/gtest.h>

#include <algorithm>

#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "missions/help_manager.h"
#include "missions/help_obj.h"
#include "missions/hints.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/text.h"
#include "support/level_world.h"
#include "support/pilot.h"

using namespace platform;
using namespace testing_support;

namespace {

// Runs the tutorial inside the gameplay scene. A test enters a level with a chosen training value,
// presses START and then either taps the bubbles' OK buttons, as a player would, or calls
// HelpManager and HelpObj directly to reach a hint without flying to it. The result is read back
// from the scene: an object counts as shown when its path can be found, and the game stands still
// when the time scale is 0. The parameterised fixture adds a table of expected HUD states to the
// same helpers.
class Tutorial : public LevelTest {
 protected:
  // Fetched anew at each call, because some tests enter the level several times and a kept
  // reference would belong to the earlier scene.
  game::HelpManager& Help() const { return *game::HelpManager::myScript; }
  Vec3 PlayerPosition() const { return game::LevelManager::MyPlayer->GetTransform().Position(); }
  // The box collider two levels below the aeroplane's root, handed to OnTriggerEnter in place of a
  // real contact.
  Collider* PlayerBody() const {
    return game::LevelManager::MyPlayer->GetTransform().Find("CollisionBody/Body")->GetGameObject().GetComponent<BoxCollider>();
  }
  // Find passes over inactive objects, so null means hidden or absent. A path expected to be
  // hidden must therefore be spelt exactly as in the scene, or the check holds for the wrong
  // reason.
  bool Shown(const char* path) const { return world.Find(path) != nullptr; }
  // Has no null check: the label must be active and carry a Text.
  std::string Label(const char* path) const { return world.Find(path)->GetComponent<Text>()->text; }
};

// The task text: the training text and reward while "Training" is 2 or less, the level's from 3.
TEST_F(Tutorial, ThePopUpShowsTheTrainingTaskAndRewardUntilTrainingIsDone) {
  // 2 and 3 are the two sides of the limit. The level is entered again for each value, since the
  // pop-up is filled from the training state on entry.
  for (const int training : {0, 2, 3, 5}) {
    SCOPED_TRACE(training);
    EnterLevel({.training = training});
    const bool inTraining = training <= 2;
    EXPECT_EQ(Label("TaskPopUp/Panel/Task"), inTraining ? run->HelpTask[0] : run->LevelTask[0]);
    EXPECT_EQ(Label("TaskPopUp/Panel/Reward/Amount"), inTraining ? "500" : "1000");
  }
}

// One row of the table: paths that must and must not be found one frame after START, and the time
// scale then, 0 while the game is held and 1 while it runs.
struct StartState {
  int training;
  std::vector<const char*> shown, hidden;
  float timeScale;
};

// gtest finds this overload by argument-dependent lookup when it prints a parameter; without it a
// failing row would appear as raw bytes.
void PrintTo(const StartState& s, std::ostream* os) { *os << "Training " << s.training; }

class TutorialStart : public Tutorial, public ::testing::WithParamInterface<StartState> {};

TEST_P(TutorialStart, StartOpensTheHudAsTheTrainingStateSays) {
  const StartState& s = GetParam();
  EnterLevel({.training = s.training});
  PressStart();
  Frames(1);
  for (const char* path : s.shown) EXPECT_TRUE(Shown(path)) << path;
  for (const char* path : s.hidden) EXPECT_FALSE(Shown(path)) << path;
  // Exact comparison is fine here, as 0 and 1 have exact float values.
  EXPECT_EQ(world.GetTime().TimeScale(), s.timeScale);
}

INSTANTIATE_TEST_SUITE_P(
    Training, TutorialStart,
    ::testing::Values(
        // The first run: the walkthrough begins at the altitude step.
        StartState{1,
                   {"Hud/Panel_Altitude", "Tutorial/HelpCanvas/AltitudeHelp", "Tutorial/HelpCanvas/OkAltitude"},
                   {"Hud/Panel_Time", "Hud/ThrottleLever", "Hud/Collectables", "Tutorial/HelpCanvas/SpeedHelp"},
                   1},
        // The second: the game stands still on the stars bubble.
        StartState{2,
                   {"Hud/Panel_Altitude", "Hud/Panel_Time", "Hud/Collectables", "Tutorial/HelpCanvas/StarsHelp",
                    "Tutorial/HelpCanvas/OkStars"},
                   {"Hud/ThrottleLever", "Tutorial/HelpCanvas/AltitudeHelp"},
                   0},
        // A trained player: the full HUD, no bubbles.
        StartState{3,
                   {"Hud/Panel_Altitude", "Hud/Panel_Time", "Hud/ThrottleLever", "Hud/Collectables"},
                   {"Tutorial/HelpCanvas/AltitudeHelp", "Tutorial/HelpCanvas/StarsHelp"},
                   1}),
    [](const auto& p) { return "Training" + std::to_string(p.param.training); });

TEST_F(Tutorial, TheStarsStepHoldsTheGameUntilItsOk) {
  EnterLevel({.training = 2});
  PressStart();
  const Vec3 at = PlayerPosition();
  Frames(60);
  // Compared without a tolerance: at time scale 0 no physics step may move the aeroplane, not even
  // by settling on its wheels.
  EXPECT_EQ(PlayerPosition(), at) << "frozen";
  // The button has to answer while game time stands still, otherwise the player could not leave
  // this step.
  ASSERT_TRUE(finger.Tap("Tutorial/HelpCanvas/OkStars"));
  EXPECT_EQ(world.GetTime().TimeScale(), 1);
  EXPECT_TRUE(Shown("Hud/ThrottleLever"));
  EXPECT_FALSE(Shown("Tutorial/HelpCanvas/StarsHelp"));
}

// The steps form a chain: altitude, time, radar, throttle. Each OK button belongs to the bubble
// opened by the tap before it, so the taps cannot be reordered, and a failed one ends the test.
TEST_F(Tutorial, TheWalkthroughsOkButtonsLeadFromTheAltitudeToTheThrottle) {
  EnterLevel({.training = 1});
  PressStart();
  ASSERT_TRUE(finger.Tap("Tutorial/HelpCanvas/OkAltitude"));
  EXPECT_FALSE(Shown("Tutorial/HelpCanvas/AltitudeHelp"));
  EXPECT_TRUE(Shown("Hud/Panel_Time"));
  EXPECT_TRUE(Shown("Tutorial/HelpCanvas/TimeHelp"));
  // Read before OkTime is tapped, because that tap brings the radar in; afterwards the waiting
  // position could no longer be checked.
  const float mapX = world.Find("Hud/RadarCorner/MapObj")->GetTransform().LocalPosition().x;
  ASSERT_TRUE(finger.Tap("Tutorial/HelpCanvas/OkTime"));
  EXPECT_TRUE(Shown("Tutorial/HelpCanvas/RadarHelp"));
  EXPECT_GT(mapX, 640) << "the radar waited off the screen";
  EXPECT_EQ(world.Find("Hud/RadarCorner/MapObj")->GetTransform().LocalPosition().x, game::HelpManager::kMapShownX);
  ASSERT_TRUE(finger.Tap("Tutorial/HelpCanvas/OkRadar"));
  EXPECT_FALSE(Shown("Tutorial/HelpCanvas/RadarHelp"));
  EXPECT_TRUE(Shown("Hud/ThrottleLever"));
  EXPECT_TRUE(Shown("Tutorial/HelpCanvas/ThrottleArrow"));
  EXPECT_EQ(Label("Tutorial/HelpCanvas/ThrottleHint/Text"), Help().Text_ToShow[0]);

  Pilot pilot(finger, *input);
  Seconds(0.6);  // the lever has faded in
  // The hint closes by lever position: 0.3 must leave it open and 0.8 must close it together with
  // its arrow.
  pilot.SetLever(0.3f);
  EXPECT_TRUE(Shown("Tutorial/HelpCanvas/ThrottleHint")) << "below half the lever the hint stays";
  pilot.SetLever(0.8f);
  EXPECT_FALSE(Shown("Tutorial/HelpCanvas/ThrottleHint"));
  EXPECT_FALSE(Shown("Tutorial/HelpCanvas/ThrottleArrow"));
}

TEST_F(Tutorial, TimedHintsCloseThemselvesOnGameTime) {
  EnterLevel({.training = 1});
  PressStart();
  struct Case {
    // A pointer to the manager's own show method, so that one loop can run the same timing check
    // on four different hints.
    void (game::HelpManager::*show)();
    const char* hint;
    double seconds;
  };
  // OnLanding_Help opens two hints. The row follows StarsHint, which closes after 3 s; LandingHint
  // has no timer and is checked after the loop, which is why this row stands last.
  for (const Case c : {Case{&game::HelpManager::OnWait_Help, "Tutorial/HelpCanvas/WaitHint", 6},
                       Case{&game::HelpManager::OnCollect_Help, "Tutorial/HelpCanvas/CollectHint", 6},
                       Case{&game::HelpManager::OnCheckPoint_help, "Tutorial/HelpCanvas/CheckpointHint", 3},
                       Case{&game::HelpManager::OnLanding_Help, "Tutorial/HelpCanvas/StarsHint", 3}}) {
    SCOPED_TRACE(c.hint);
    (Help().*c.show)();
    EXPECT_TRUE(Shown(c.hint));
    // Held for longer than the hint's whole life. A timer on real time would close a 6 s hint
    // during these 7 s.
    world.GetTime().SetTimeScale(0);
    Seconds(c.seconds + 1);
    EXPECT_TRUE(Shown(c.hint)) << "it waits while the game is paused";
    world.GetTime().SetTimeScale(1);
    // The pause must not have used up any of the time: a 6 s hint is still there after 5.9 s of
    // running and gone after 6.1 s.
    Seconds(c.seconds - 0.1);
    EXPECT_TRUE(Shown(c.hint));
    Seconds(0.2);
    EXPECT_FALSE(Shown(c.hint));
  }
  EXPECT_TRUE(Shown("Tutorial/HelpCanvas/LandingHint")) << "the landing hint stays …";
  Help().OFFLanding_Help();
  EXPECT_FALSE(Shown("Tutorial/HelpCanvas/LandingHint")) << "… until the trigger over the strip";
  Help().off_TotalHelp();
  EXPECT_FALSE(Shown("Tutorial/HelpCanvas"));
}

// A help trigger with several flags shows the first in the order wait, collect, checkpoint,
// landing, landing off; with none, the tilt hint; and only the first time.
TEST_F(Tutorial, AHelpTriggerShowsTheFirstOfItsHintsOnce) {
  EnterLevel({.training = 1});
  PressStart();
  Collider& body = *PlayerBody();
  struct Case {
    bool wait, collect, checkpoint, speed, landingOff;
    const char* shows;
  };
  Help().OnLanding_Help();  // so that "landing off" has something to hide
  // In the first four rows the expected hint's flag is joined by one of lower rank, so a wrong
  // order shows a wrong hint. Speedhelp is the flag that brings the landing hint. The last row has
  // no flags and gets the tilt hint, which needs the first level.
  for (const Case c : {Case{false, true, true, false, false, "Tutorial/HelpCanvas/CollectHint"},
                       Case{true, true, false, false, false, "Tutorial/HelpCanvas/WaitHint"},
                       Case{false, false, true, true, false, "Tutorial/HelpCanvas/CheckpointHint"},
                       Case{false, false, false, true, true, "Tutorial/HelpCanvas/LandingHint"},
                       Case{false, false, false, false, false, "Tutorial/HelpCanvas/TiltHint"}}) {
    SCOPED_TRACE(c.shows);
    // Clears what the row before left, so that the count below can be 1. The hints are reached
    // through the canvas's transform, because world.Find would miss those already inactive.
    for (const char* hint : {"WaitHint", "CollectHint", "CheckpointHint", "LandingHint", "TiltHint"})
      world.Find("Tutorial/HelpCanvas")->GetTransform().Find(hint)->GetGameObject().SetActive(false);
    // A new trigger for each row, since one that has fired does not fire again.
    auto& trigger = world.CreateObject("Help").AddComponent<game::HelpObj>();
    trigger.WaitHelp = c.wait, trigger.CollectHelp = c.collect, trigger.CheckpointHelp = c.checkpoint;
    trigger.Speedhelp = c.speed, trigger.landingOffhelp = c.landingOff;
    trigger.OnTriggerEnter(body);
    EXPECT_TRUE(Shown(c.shows));
    int shown = 0;
    for (const char* hint : {"WaitHint", "CollectHint", "CheckpointHint", "LandingHint", "TiltHint"})
      shown += Shown((std::string("Tutorial/HelpCanvas/") + hint).c_str());
    EXPECT_EQ(shown, 1) << "only the first";
    // Hidden by hand, so that a second showing by the same trigger would be noticed.
    world.Find(c.shows)->SetActive(false);
    trigger.OnTriggerEnter(body);
    EXPECT_FALSE(Shown(c.shows)) << "once only";
  }
  Help().OFFLanding_Help();
  auto& landingOff = world.CreateObject("Help").AddComponent<game::HelpObj>();
  landingOff.landingOffhelp = true;
  // Shown again just before the trigger is entered; otherwise the hint would be hidden already and
  // the check would prove nothing.
  Help().OnLanding_Help();
  landingOff.OnTriggerEnter(body);
  EXPECT_FALSE(Shown("Tutorial/HelpCanvas/LandingHint")) << "landing off hides the landing hint";
}

TEST_F(Tutorial, TheTiltHintsBelongToTheFirstLevelAndTheSideTiltFollowsOnce) {
  for (const int level : {2, 1}) {
    SCOPED_TRACE(level);
    EnterLevel({.level = level, .training = 1});
    Help().On_Tilt();
    EXPECT_EQ(Shown("Tutorial/HelpCanvas/TiltHint"), level == 1);
    // These 60 frames last about a second and belong to the 8 s: 1 + 6.8 = 7.8 s is too early, 0.4
    // s more makes 8.2 s. If each call restarted the delay, the hint would still be missing then.
    for (int i = 0; i < 60; ++i) {  // the HUD calls it every frame above 200 m
      Help().OFF_Tilt();
      Frames(1);
    }
    EXPECT_FALSE(Shown("Tutorial/HelpCanvas/TiltHint"));
    Seconds(6.8);
    EXPECT_FALSE(Shown("Tutorial/HelpCanvas/SideTiltHint"));
    Seconds(0.4);
    EXPECT_EQ(Shown("Tutorial/HelpCanvas/SideTiltHint"), level == 1) << "8 s after the first OFF_Tilt";
    Help().OFF_Tilt();
    // Shown from 8 s to 11 s; this wait ends at about 11.2 s.
    Seconds(3);
    EXPECT_FALSE(Shown("Tutorial/HelpCanvas/SideTiltHint")) << "3 s later it goes";
    Seconds(10);
    EXPECT_FALSE(Shown("Tutorial/HelpCanvas/SideTiltHint")) << "and is not scheduled again";
  }
}

TEST_F(Tutorial, TheTipIsOneOfTheHints) {
  EnterLevel();
  const auto& hints = *world.Find("TaskPopUp/Panel/Tip")->GetComponent<game::Hints>();
  const std::string tip = Label("TaskPopUp/Panel/Tip");
  // The tip is drawn at random, so the test asks for membership in the list and not for a certain
  // text.
  EXPECT_NE(std::find(hints.HintsText.begin(), hints.HintsText.end(), tip), hints.HintsText.end()) << tip;
}

}  // namespace
