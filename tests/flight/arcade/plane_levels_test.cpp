// Every aeroplane of the hangar wins a level as a player flies it, by the lever, the tilt and the
// brake button (the test autopilot): the take-off from Runway1, the rings of level 2 of set 1,
// and the landing braked to a stop: on Runway2 in theme 3, and on Ship2's deck in theme 2.
#include <gtest/gtest.h>

#include <string>

#include "missions/game_manager.h"
#include "missions/wheel_ground_check.h"
#include "support/level_flight.h"

using namespace testing_support;
using game::LevelManager;

namespace {

struct Landing {
  int plane;
  int theme;
  const Autopilot::Strip* strip;
  const char* ground;  // where it comes to rest
};

void PrintTo(const Landing& l, std::ostream* os) { *os << "Planes/" << l.plane << " on " << l.ground; }

class PlaneLevels : public LevelFlight, public ::testing::WithParamInterface<Landing> {};

TEST_P(PlaneLevels, WinsLevelTwo) {
  const Landing& l = GetParam();
  Enter("1/2", l.theme, l.plane);
  EXPECT_EQ(plane->GetGameObject().Name(), "Plane" + std::to_string(l.plane) + "(Clone)");
  TakeOff();
  FlyTheRoute();
  EXPECT_EQ(run->CollectedRings, LevelManager::TotalRings) << "every ring on the way";
  LandOn(*l.strip);
  ASSERT_TRUE(game::WheelGroundCheck::myScript);
  EXPECT_EQ(game::WheelGroundCheck::myScript->GroundName, l.ground);
  EXPECT_EQ(game::GameManager::myScript->MyGameState, game::GameManager::GameState::AtLevelC) << "won where it stopped";
}

std::vector<Landing> Landings() {
  std::vector<Landing> all;
  // Every aeroplane on Runway2 and on Ship2's deck.
  for (int plane = 1; plane <= 15; ++plane) all.push_back(Landing{plane, 3, &strips::kRunway2South, "Runway2"});
  for (int plane = 1; plane <= 15; ++plane) all.push_back(Landing{plane, 2, &strips::kShip2, "Ship2"});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Hangar, PlaneLevels, ::testing::ValuesIn(Landings()),
                         [](const auto& p) { return "Plane" + std::to_string(p.param.plane) + "On" + p.param.ground; });

}  // namespace
