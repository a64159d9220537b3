// The gameplay scene as the desktop shows it: the task pop-up over the aeroplane on its runway,
// the aeroplane approaching a ring after a take-off flown by lever and tilt and its size in the
// chase view at cruise, and the flying HUD held to the corners of windows of four shapes.
// Skipped (with the reason) where no window can be opened. With SKYHOP_KEEP_SHOTS=DIR the
// pictures are kept there.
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
  static bool Teal(Rgb c) { return c.r < 90 && c.g > 120 && c.b > 120 && std::abs(c.g - c.b) < 30; }
  static bool Dark(Rgb c) { return c.r + c.g + c.b < 160; }
  /// With the lever full up and the tilt, a take-off along the runway toward the first ring
  /// (2,000 m north, 108 m up) until the aeroplane is `z` metres north (a minute at most).
  void TakeOffTowardTheFirstRing(float z) {
    plane = game::AeroplaneController::myScript.Get();
    ASSERT_NE(plane, nullptr);
    Pilot pilot(finger, *input);
    pilot.Tilt(0, 0);
    Seconds(0.6);
    pilot.SetLever(1);
    for (double t = 0; t < 60 && plane->GetTransform().Position().z < z; t += 0.1) {
      pilot.SteerThrough(*plane, {0, 108, 2000}, {0, 0, 1});
      Frames(6);
    }
  }

  game::AeroplaneController* plane = nullptr;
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
  TakeOffTowardTheFirstRing(1820);
  ASSERT_GT(plane->GetTransform().Position().z, 1820) << "180 m before the ring";
  const auto picture = Shoot("ring_ahead");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  EXPECT_GT(p.Count(340, 100, 940, 500, Gold), 600) << "the gold ring ahead of the aeroplane";
  EXPECT_TRUE(Dominant(p.At(400, 110), 'b')) << "sky above";
}

TEST_F(LevelWindow, TheFlyingHudKeepsToTheWindowsCornersAndEdgesWhateverItsShape) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  EnterLevel();
  PressStart();
  Seconds(1.2);  // the controls have faded in
  struct Window {
    const char* name;
    int width, height;
  };
  // 4:3, 16:9, 21:9 and a phone held upright.
  for (const Window w : {Window{"4_3", 960, 720}, Window{"16_9", 1280, 720}, Window{"21_9", 1680, 720},
                         Window{"tall", 720, 1280}}) {
    SCOPED_TRACE(w.name);
    const auto picture = Shoot(std::string("hud_") + w.name, w.width, w.height);
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    // Canvas units to pixels: the 1280 × 720 reference fits the window's shorter side.
    const float s = std::min(float(w.width) / 1280, float(w.height) / 720);
    const auto px = [&](float units) { return int(units * s); };
    const auto area = [&](float units) { return units * units * s * s; };
    // Boxes from each corner, in canvas units: where each control stands and nowhere else.
    EXPECT_GT(p.Count(px(26), px(10), px(196), px(70), Dark), area(100) * 0.5f) << "the speed panel, top left";
    EXPECT_GT(p.Count(px(20), w.height - px(125), px(180), w.height - px(55), Teal), area(100) * 0.6f)
        << "the brake button, bottom left";
    EXPECT_GT(p.Count(w.width - px(112), w.height - px(120), w.width - px(48), w.height - px(64), Orange),
              area(30) * 0.5f)
        << "the throttle lever's handle, bottom right, shown after the intro";
    int brakeRight = 0;  // the rightmost teal pixel of the lower half
    for (int y = w.height / 2; y < w.height; ++y)
      for (int x = 0; x < w.width; ++x)
        if (Teal(p.At(x, y))) brakeRight = std::max(brakeRight, x);
    EXPECT_LT(brakeRight, w.width / 2 - px(300)) << "the brake button stays clear of the runway ahead and below";
  }
}

TEST_F(LevelWindow, InCruiseTheChaseViewShowsTheAeroplaneAcrossAFifthToAQuarterOfTheScreen) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  EnterLevel();
  PressStart();
  TakeOffTowardTheFirstRing(900);
  ASSERT_GT(plane->GetTransform().Position().z, 900) << "1,100 m before the first ring, climbing away";
  const auto picture = Shoot("cruise");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  // The trainer's yellow wings and tail and its orange trim; the ring ahead is a few pixels across.
  const auto paint = [](Rgb c) { return c.r > 230 && c.g > 150 && c.g < 215 && c.b < 80; };
  int left = p.width, right = -1;
  for (int y = 120; y < 620; ++y)
    for (int x = 200; x < p.width - 200; ++x)  // clear of the HUD's corners
      if (paint(p.At(x, y))) left = std::min(left, x), right = std::max(right, x);
  ASSERT_GT(right, left) << "the aeroplane in view";
  const float share = float(right - left + 1) / float(p.width);
  EXPECT_GE(share, 0.2f) << "wing tip to wing tip";
  EXPECT_LE(share, 0.25f) << "wing tip to wing tip";
  EXPECT_GT(p.Count(left, 120, right + 1, 620, paint), 800) << "a solid aeroplane, not a few specks";
}

}  // namespace
