// Every shipped level's route can be flown by the trainer the way a player flies it: from the
// take-off through its control point, then gate by gate (rings, time rings, balloons, the arrows'
// stars, each the nearest one left), steering by tilt at full throttle. Every ring, star and
// checkpoint counts, and the last gate comes with more than half the level's time left. (The
// landing is the completion rules'.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/level_choice.h"
#include "flight/arcade/aeroplane_controller.h"
#include "missions/add_ons.h"
#include "missions/level_full_data.h"
#include "missions/timer_script.h"
#include "support/level_world.h"
#include "support/pilot.h"

using namespace platform;
using namespace testing_support;
using game::LevelManager;

namespace {

struct Gate {
  Vec3 at, along;
};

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
  auto* plane = game::AeroplaneController::myScript.Get();
  const auto& props = *run->_LFULLDATA->GetGameObject().GetComponent<game::AddOns>();
  const auto heading = [](Vec3 angle) { return Vec3{std::sin(angle.y * kDegToRad), 0, std::cos(angle.y * kDegToRad)}; };
  std::vector<Gate> gates;
  for (auto [positions, angles] : {std::pair{&props.ring, &props.ring_angle}, {&props.ring2, &props.ring2_angle},
                                   {&props.arrow, &props.arrow_angle}})
    for (size_t i = 0; i < positions->size(); ++i)
      gates.push_back({(*positions)[i] + (positions == &props.arrow ? Vec3{0, 8, -3} : Vec3{0}), heading((*angles)[i])});
  for (const Vec3 balloon : props.check_point) gates.push_back({balloon, {0, 0, 0}});

  Pilot pilot(finger, *input);
  pilot.Tilt(0, 0);
  Seconds(0.6);
  pilot.SetLever(1);
  const Vec3 controlPoint = run->pos->GetTransform().Find("ControlPoint")->Position();
  std::vector<Gate> route{{controlPoint, {0, 0, 1}}};
  for (Vec3 from = controlPoint; !gates.empty();) {  // the nearest gate left comes next
    const auto next = std::min_element(gates.begin(), gates.end(), [&](const Gate& a, const Gate& b) {
      return glm::length(a.at - from) < glm::length(b.at - from);
    });
    Gate g = *next;
    if (g.along == Vec3{0}) g.along = glm::normalize(Vec3{g.at.x - from.x, 0, g.at.z - from.z});
    route.push_back(g);
    from = g.at;
    gates.erase(next);
  }
  for (const Gate& g : route) {
    bool passed = false;
    for (double t = 0; t < 60 && !passed; t += 0.1) {
      pilot.SteerThrough(*plane, g.at, g.along);
      Frames(6);
      passed = glm::dot(plane->GetTransform().Position() - g.at, g.along) > 0;
    }
    ASSERT_TRUE(passed) << "the gate at " << g.at.x << ", " << g.at.y << ", " << g.at.z;
  }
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
