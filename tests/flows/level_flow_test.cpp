// A level flown as a player flies it: the choice stored as the level page (and the command line)
// stores it, the loading scene into "GameplayEurope", the task pop-up with the level's task, a tap
// on START, then the take-off and the climb-out by the throttle lever and the phone's tilt through
// the first ring and the time ring of level 1, and through level 2's check-point balloon.
#include <gtest/gtest.h>

#include <cmath>

#include "app/level_choice.h"
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/virtual_input.h"
#include "missions/control_point.h"
#include "missions/game_manager.h"
#include "missions/timer_script.h"
#include "platform/ui/text.h"
#include "support/level_world.h"
#include "support/pilot.h"

using namespace platform;
using namespace testing_support;
using game::LevelManager;

namespace {

class LevelFlow : public LevelTest {
 protected:
  /// Stores the choice as `flightgame --level` does and goes through the loading scene.
  void Enter(const std::string& level, int training) {
    app::LevelChoice choice;
    choice.level = level;
    choice.training = training;
    std::string scene;
    ASSERT_EQ(app::StoreLevelChoice(world, choice, scene), "");
    ASSERT_TRUE(world.Scenes().LoadImmediately(scene));
    std::vector<std::string> arrived;
    world.Scenes().Subscribe([&](const SceneInfo& s) { arrived.push_back(s.name); });
    for (int i = 0; i < 600 && arrived.empty(); ++i) Frames(1);
    ASSERT_EQ(arrived, std::vector<std::string>{"GameplayEurope"});
    Frames(2);
    run = LevelManager::myScript.Get();
    plane = game::AeroplaneController::myScript.Get();
    ASSERT_TRUE(run && plane);
  }
  std::string Label(const char* path) const { return world.Find(path)->GetComponent<Text>()->text; }
  /// Flies toward `target` at full throttle until the aeroplane has passed it (along `along`),
  /// steering every 0.1 s; returns the seconds flown, or a negative value after `limit` seconds.
  double FlyPast(Vec3 target, Vec3 along, double limit, const std::function<void()>& each = [] {}) {
    for (double t = 0; t < limit; t += 0.1) {
      pilot.SteerThrough(*plane, target, along);
      Frames(6);
      each();
      if (glm::dot(plane->GetTransform().Position() - target, along) > 0) {
        return t;
      }
    }
    return -1;
  }

  game::AeroplaneController* plane = nullptr;
  Pilot pilot{finger, *input};
};

TEST_F(LevelFlow, LevelOneFromTheTaskThroughTheFirstRingAndTheTimeRing) {
  Enter("1/1", -1);
  pilot.Tilt(0, 0);
  EXPECT_EQ(Label("TaskPopUp/Panel/Task"), run->LevelTask[0]);
  EXPECT_FALSE(run->Is_LevelStarted);
  PressStart();
  ASSERT_TRUE(run->Is_LevelStarted);
  EXPECT_EQ(Label("Hud/Collectables/Count"), "0/2");
  const Vec3 startPos = run->SavePointPos->Position();
  const Quat startRot = run->SavePointPos->Rotation();

  Seconds(0.6);  // the controls fade in
  pilot.SetLever(1);
  EXPECT_GT(game::VirtualInput::GetAxis("Vertical"), 1.7f) << "full lever: the throttle rises at full rate";
  // The take-off and the climb to the control point: the tilt is locked until it is passed.
  ASSERT_GE(FlyPast({0, 70, 1210}, {0, 0, 1}, 60), 0) << "reached the control point";
  EXPECT_TRUE(game::ControlPoint::EnableControls);
  EXPECT_EQ(run->CollectedRings, 0);

  // Through the first ring, steering for its middle.
  ASSERT_GE(FlyPast({0, 128, 2000}, {0, 0, 1}, 30), 0);
  EXPECT_EQ(run->CollectedRings, 1);
  EXPECT_EQ(Label("Hud/Collectables/Count"), "1/2");

  // The time ring: 30 s back on the clock.
  game::TimerScript& clock = *game::TimerScript::myScript;
  float lastClock = clock.TimerTimeInSec, bonus = 0;
  ASSERT_GE(FlyPast({0, 155, 2700}, {0, 0, 1}, 30,
                    [&] {
                      bonus = std::max(bonus, clock.TimerTimeInSec - lastClock);
                      lastClock = clock.TimerTimeInSec;
                    }),
            0);
  EXPECT_NEAR(bonus, 30 - 0.1f, 0.01f) << "+30 s less the 0.1 s flown since the last look";
  EXPECT_EQ(run->CollectedRings, 1) << "the time ring is no ring";
  const int left = int(std::ceil(clock.TimerTimeInSec));
  char shows[16];
  std::snprintf(shows, sizeof shows, "%02d:%02d", left / 60, left % 60);
  EXPECT_EQ(Label("Hud/Panel_Time/Value"), shows);
  EXPECT_GT(clock.TimerTimeInSec, 240 - world.GetTime().Seconds() + 30 - 5) << "the level's 4 minutes, +30 s";

  // No checkpoint on the way: the respawn pose is still where flying began.
  EXPECT_EQ(run->SavePointPos->Position(), startPos);
  EXPECT_EQ(run->SavePointPos->Rotation(), startRot);
  EXPECT_EQ(LevelManager::checkPointScore, 0);
}

TEST_F(LevelFlow, LevelTwosBalloonTakesTheRespawnPoseToItWithTheAeroplanesHeading) {
  Enter("1/2", -1);
  pilot.Tilt(0, 0);
  PressStart();
  Seconds(0.6);
  pilot.SetLever(1);
  ASSERT_GE(FlyPast({0, 70, 1210}, {0, 0, 1}, 60), 0);
  ASSERT_GE(FlyPast({0, 120, 1900}, {0, 0, 1}, 30), 0);
  ASSERT_GE(FlyPast({0, 158, 2497}, {0, 0, 1}, 30), 0);  // the first arrow's star, straight ahead
  ASSERT_GE(FlyPast({1900, 200, 3900}, {0.974f, 0, 0.225f}, 60), 0);  // the second ring faces 77° east
  Quat heading = kIdentity;
  ASSERT_GE(FlyPast({2970, 210, 4150}, {0.974f, 0, 0.225f}, 30, [&] {  // the balloon straight on
              if (LevelManager::checkPointScore == 0) heading = plane->GetTransform().Rotation();
            }),
            0);
  EXPECT_EQ(LevelManager::checkPointScore, 1);
  EXPECT_EQ(run->CollectedRings, 2);
  EXPECT_LT(glm::length(run->SavePointPos->Position() - Vec3(2970, 210, 4150)), 0.01f) << "at the balloon";
  EXPECT_LT(Angle(run->SavePointPos->Rotation(), heading), 3.0f) << "turned as the aeroplane was";
  EXPECT_FALSE(world.Find("Level1_2(Clone)")->GetTransform().Find("AirBallon(Clone)")) << "the balloon goes";
}

}  // namespace
