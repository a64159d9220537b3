// Levels of the three themes as the desktop shows them, flown there by the autopilot: a ring of a
// destination level (theme 1) ahead of the aeroplane, and the short finals onto Ship1's deck
// (theme 2) and onto Runway2 (theme 3). Skipped (with the reason) where no window can be opened.
// With SKYHOP_KEEP_SHOTS=DIR the pictures are kept there.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "autopilot/level_pilot.h"
#include "missions/add_ons.h"
#include "missions/level_full_data.h"
#include "missions/level_manager.h"
#include "support/level_world.h"
#include "support/temp_content.h"
#define STB_IMAGE_IMPLEMENTATION  // this program reads the screenshots back
#include "../frontend/windowed_support.h"

using namespace platform;
using namespace testing_support;

extern "C" const char* __lsan_default_suppressions() { return kDriverLeakSuppressions; }

namespace {

class LevelsWindow : public LevelTest {
 protected:
  std::unique_ptr<Picture> Shoot(const std::string& name) { return ShootAndKeep(world, files.Root(), name); }
  static bool Gold(Rgb c) { return c.r > 200 && c.g > 120 && c.b < 90; }
  static bool Sea(Rgb c) { return c.b > c.r + 20 && c.b > 80; }
  /// Into the level and through its first `gates` gates from the control point.
  void FlyGates(const autopilot::LevelOrder& order, size_t gates) {
    ASSERT_EQ(pilot.Enter(order), "");
    ASSERT_TRUE(pilot.finger.Tap(autopilot::LevelPilot::kStartButton));
    pilot.FlyAfterStart([&]() -> std::string {
      const auto* props = game::LevelManager::myScript->_LFULLDATA->GetGameObject().GetComponent<game::AddOns>();
      route = autopilot::Autopilot::RouteOf(*props, *pilot.ControlPoint());
      for (size_t i = 0; i < gates && i < route.size(); ++i)
        if (!pilot.autopilot.FlyThrough(route[i], 60, pilot.autopilot.ApproachSpeed(route, i))) return "a gate missed";
      return "far enough";
    });
  }
  /// The whole route, then the landing the theme asks for until `metres` short of the strip.
  void FlyToShortFinal(const autopilot::LevelOrder& order, float metres) {
    ASSERT_NO_FATAL_FAILURE(FlyGates(order, 100));
    pilot.pilot.SetLever(1);
    std::string why;
    const auto strip = pilot.LandingStrip(order.theme, pilot.autopilot.Position(), why);
    ASSERT_TRUE(strip) << why;
    pilot.autopilot.stopWhen = [&] {
      const Vec3 to = strip->nearEnd - pilot.autopilot.Position();
      return glm::dot(to, strip->along) < metres && pilot.autopilot.Position().y < strip->nearEnd.y + 120;
    };
    pilot.autopilot.Land(*strip, autopilot::LevelPilot::kBrakeButton, why);
    const Vec3 to = strip->nearEnd - pilot.autopilot.Position();
    ASSERT_LT(glm::dot(to, strip->along), metres) << "on short final: " << why;
  }

  TempContent files;
  autopilot::LevelPilot pilot{world, *input, [this](int n) { Frames(n); }};
  std::vector<autopilot::Autopilot::Gate> route;
};

TEST_F(LevelsWindow, ALevelOfTheFarmlandShowsItsNextRingOnItsTower) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  ASSERT_NO_FATAL_FAILURE(FlyGates({4, 3, 1, 1}, 3));
  const auto picture = Shoot("level_4_3_theme_1");
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Count(240, 60, 1040, 560, Gold), 150) << "a gold ring ahead";
}

TEST_F(LevelsWindow, AShipLevelEndsOnShortFinalToTheDeckOfShip1) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  ASSERT_NO_FATAL_FAILURE(FlyToShortFinal({2, 8, 2, 1}, 600));
  const auto picture = Shoot("level_2_8_theme_2");
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Count(0, 400, 1280, 720, Sea), 100000) << "the sea all round the ship";
}

TEST_F(LevelsWindow, ARunwayLevelEndsOnShortFinalToRunway2) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  ASSERT_NO_FATAL_FAILURE(FlyToShortFinal({1, 2, 3, 1}, 600));
  const auto picture = Shoot("level_1_2_theme_3");
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Count(600, 260, 680, 340, [](Rgb c) { return std::abs(c.r - c.b) < 20 && c.r < 140; }), 400)
      << "the grey runway straight ahead";
}

}  // namespace
