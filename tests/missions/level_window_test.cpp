// The gameplay scene as the desktop shows it: the task pop-up over the aeroplane on its runway,
// and the aeroplane approaching a ring after a take-off flown by lever and tilt. Skipped (with the
// reason) where no window can be opened. With SKYHOP_KEEP_SHOTS=DIR the pictures are kept there.
#include <gtest/gtest.h>

#include "flight/arcade/aeroplane_controller.h"
#include "support/pilot.h"
#define STB_IMAGE_IMPLEMENTATION  // this program reads the screenshots back
#include "../frontend/windowed_support.h"
#include "missions/level_shots.h"

using namespace platform;
using namespace testing_support;

extern "C" const char* __lsan_default_suppressions() { return kDriverLeakSuppressions; }

namespace {

class LevelWindow : public LevelShotsTest {
 protected:
  static bool Gold(Rgb c) { return c.r > 200 && c.g > 120 && c.b < 90; }
  static bool Orange(Rgb c) { return c.r > 190 && c.g > 90 && c.g < 170 && c.b < 70; }
};

TEST_F(LevelWindow, TheTaskPopUpStandsOverTheRunwayWithTheTaskAndItsStartButton) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  EnterLevel();
  Seconds(1);
  const auto picture = Shoot("task_popup");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  EXPECT_GT(p.Count(520, 440, 760, 500, Orange), 8000) << "the orange START button (pixels from the top left)";
  EXPECT_LT(p.At(640, 420).r + p.At(640, 420).g + p.At(640, 420).b, 150) << "on the dark panel";
  EXPECT_GT(p.Count(300, 260, 980, 320, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 1500)
      << "the task's white text";
}

TEST_F(LevelWindow, TheFirstTrainingRunBeginsByExplainingTheAltitude) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  EnterLevel({.training = 1});
  PressStart();
  Seconds(0.6);
  const auto picture = Shoot("training_altitude");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  EXPECT_GT(p.Count(170, 110, 490, 210, [](Rgb c) { return c.r > 230 && c.g > 230 && c.b > 210; }), 10000)
      << "the pale explanation bubble under the altitude panel";
  EXPECT_GT(p.Count(280, 225, 380, 260, Orange), 1000) << "its orange OK button under it";
}

TEST_F(LevelWindow, AfterTheTakeOffTheFirstRingOnItsTowerLiesAhead) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  EnterLevel();
  PressStart();
  auto* plane = game::AeroplaneController::myScript.Get();
  Pilot pilot(finger, *input);
  pilot.Tilt(0, 0);
  Seconds(0.6);
  pilot.SetLever(1);
  for (double t = 0; t < 60 && plane->GetTransform().Position().z < 1820; t += 0.1) {
    pilot.SteerThrough(*plane, {0, 108, 2000}, {0, 0, 1});
    Frames(6);
  }
  ASSERT_GT(plane->GetTransform().Position().z, 1820) << "180 m before the ring";
  const auto picture = Shoot("ring_ahead");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  EXPECT_GT(p.Count(340, 100, 940, 500, Gold), 600) << "the gold ring ahead of the aeroplane";
  EXPECT_TRUE(Dominant(p.At(400, 110), 'b')) << "sky above";
}

}  // namespace
