// Every shipped level's route can be flown by the trainer the way a player flies it: from the
// take-off through its control point, then gate by gate (rings, time rings, balloons, the arrows'
// stars, each the nearest one left), steering by tilt at full throttle. Every ring, star and
// checkpoint counts, and the last gate comes with more than half the level's time left. (The
// landings are the level end's flows.)
#include <gtest/gtest.h>

#include <algorithm>

#include "app/level_choice.h"
#include "missions/add_ons.h"
#include "missions/level_full_data.h"
#include "missions/timer_script.h"
#include "support/autopilot.h"
#include "support/level_world.h"

using namespace platform;
using namespace testing_support;
using game::LevelManager;

namespace {

class LevelRoute : public LevelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LevelRoute, TheTrainerFliesThroughEveryGateInTime) {
  app::LevelChoice choice;
  choice.level = GetParam();
  choice.training = -1;
  std::string scene;
  ASSERT_EQ(app::StoreLevelChoice(world, choice, scene), "");
  ASSERT_TRUE(world.Scenes().LoadImmediately("GameplayEurope"));
  Frames(2);
  run = LevelManager::myScript.Get();
  PressStart();
  const auto& props = *run->_LFULLDATA->GetGameObject().GetComponent<game::AddOns>();

  Pilot pilot(finger, *input);
  Autopilot autopilot(pilot, finger, [this](int n) { Frames(n); });
  pilot.Tilt(0, 0);
  Seconds(0.6);
  pilot.SetLever(1);
  const Vec3 controlPoint = run->pos->GetTransform().Find("ControlPoint")->Position();
  const std::vector<Autopilot::Gate> route = Autopilot::RouteOf(props, controlPoint);
  const int missed = autopilot.FlyRoute(route);
  ASSERT_EQ(missed, -1) << "the gate at " << route[size_t(missed)].at.x << ", " << route[size_t(missed)].at.y << ", "
                        << route[size_t(missed)].at.z;
  EXPECT_EQ(run->CollectedRings, LevelManager::TotalRings);
  EXPECT_EQ(run->CollectedRings, run->TotalRingsInLevel[size_t(run->Selected_Level - 1)]) << "the table agrees";
  EXPECT_EQ(run->CollectedStars, run->TotalStarsInLevel[size_t(run->Selected_Level - 1)]);
  EXPECT_EQ(LevelManager::checkPointScore, int(props.check_point.size()));
  EXPECT_GT(game::TimerScript::myScript->TimerTimeInSec, run->_LFULLDATA->LeveL_Time * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Set1, LevelRoute, ::testing::Values("1/1", "1/2", "1/3"), [](const auto& p) {
  std::string name = p.param;
  std::replace(name.begin(), name.end(), '/', '_');
  return "Level" + name;
});

}  // namespace
