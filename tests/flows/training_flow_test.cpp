// The first training flight as a new player meets it on a fresh install: the task pop-up with the
// training task and reward, START, the walkthrough's OK buttons from the altitude to the throttle,
// then the take-off and the flight north by lever and tilt, with each hint of the route showing
// where its trigger is and going when its time is up (or, for the tilt hint, once the aeroplane
// is above 200 m, the side-tilt hint following 8 s later).
#include <gtest/gtest.h>

#include "app/level_choice.h"
#include "flight/arcade/aeroplane_controller.h"
#include "missions/level_full_data.h"
#include "platform/ui/text.h"
#include "support/level_world.h"
#include "support/pilot.h"

using namespace platform;
using namespace testing_support;
using game::LevelManager;

namespace {

class TrainingFlow : public LevelTest {
 protected:
  bool Shown(const std::string& hint) const { return world.Find("Tutorial/HelpCanvas/" + hint) != nullptr; }
  /// Flies through `target` heading north, watching for `hint`: returns the z (m) where it
  /// first showed (0 when there is none to watch), or a very large value when it did not show.
  float FlyTo(Vec3 target, const std::string& hint = "") {
    float seen = hint.empty() ? 0 : 1e9f;
    for (double t = 0; t < 60; t += 0.1) {
      pilot.SteerThrough(*plane, target, {0, 0, 1});
      Frames(6);
      const Vec3 p = plane->GetTransform().Position();
      if (!hint.empty() && seen > 1e8f && Shown(hint)) seen = p.z;
      if (p.z > target.z) break;
    }
    return seen;
  }

  game::AeroplaneController* plane = nullptr;
  Pilot pilot{finger, *input};
};

TEST_F(TrainingFlow, TheFirstTrainingFlightWalksThroughTheHudAndShowsEachHintOnTheWay) {
  app::LevelChoice choice;
  choice.level = "1/1";  // a fresh install: no "Training" stored, so this is the training flight
  std::string scene;
  ASSERT_EQ(app::StoreLevelChoice(world, choice, scene), "");
  ASSERT_TRUE(world.Scenes().LoadImmediately(scene));
  for (int i = 0; i < 600 && !LevelManager::myScript; ++i) Frames(1);
  Frames(2);
  run = LevelManager::myScript.Get();
  ASSERT_TRUE(run);
  plane = game::AeroplaneController::myScript.Get();
  EXPECT_EQ(world.Find("TaskPopUp/Panel/Task")->GetComponent<Text>()->text, run->HelpTask[0]);
  EXPECT_EQ(world.Find("TaskPopUp/Panel/Reward/Amount")->GetComponent<Text>()->text, "500");

  PressStart();
  EXPECT_EQ(run->_LFULLDATA->GetGameObject().Name(), "Training1(Clone)");
  for (const char* ok : {"OkAltitude", "OkTime", "OkRadar"}) {
    ASSERT_TRUE(finger.Tap(std::string("Tutorial/HelpCanvas/") + ok)) << ok;
  }
  EXPECT_TRUE(Shown("ThrottleHint"));
  pilot.Tilt(0, 0);
  Seconds(0.6);
  pilot.SetLever(1);
  EXPECT_FALSE(Shown("ThrottleHint")) << "the lever raised past half way";

  // Rolling down the runway: the wait hint, for 6 s.
  for (int i = 0; i < 600 && !Shown("WaitHint"); ++i) Frames(1);
  EXPECT_TRUE(Shown("WaitHint"));
  EXPECT_LT(plane->GetTransform().Position().z, -880) << "at its trigger near the threshold";
  Seconds(5.9);
  EXPECT_TRUE(Shown("WaitHint"));
  Seconds(0.2);
  EXPECT_FALSE(Shown("WaitHint"));

  // Past the control point the tilt hint, then the rings' hint before the first ring.
  FlyTo({0, 69, 1210});
  EXPECT_LT(FlyTo({0, 140, 2300}, "TiltHint"), 1600);
  EXPECT_TRUE(Shown("CollectHint")) << "shown at 1.9 km, for 6 s";
  EXPECT_EQ(run->CollectedRings, 1);
  FlyTo({0, 175, 3100});
  FlyTo({0, 198, 3450});
  EXPECT_EQ(run->CollectedStars, 1) << "the arrow's star";
  FlyTo({0, 220, 3900});
  EXPECT_EQ(run->CollectedRings, 2);
  EXPECT_TRUE(Shown("TiltHint")) << "still below 200 m";
  EXPECT_LT(FlyTo({0, 238, 4300}, "CheckpointHint"), 4300);
  EXPECT_EQ(LevelManager::checkPointScore, 1);
  // Above 200 m the tilt hint is over; the landing hint and the stars' reminder come next.
  EXPECT_LT(FlyTo({0, 235, 4550}, "LandingHint"), 4550);
  EXPECT_GT(plane->Altitude(), 200);
  EXPECT_FALSE(Shown("TiltHint"));
  EXPECT_TRUE(Shown("StarsHint"));
  EXPECT_LT(FlyTo({0, 230, 5600}, "SideTiltHint"), 5600) << "the side-tilt hint, 8 s after";
  EXPECT_FALSE(Shown("StarsHint")) << "the reminder lasts 3 s";
  EXPECT_TRUE(Shown("LandingHint")) << "the landing hint stays until the airstrip";
}

}  // namespace
