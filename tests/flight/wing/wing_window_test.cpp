// The wing-based trainer in the free-flight scene as the desktop shows it, in a window (under a
// private Xvfb when there is no display): the cockpit view with its gauges on the runway and in
// the climb after a take-off flown by device input and in a banked turn, then the tower and fly-by
// views of the turning climb.
// Skipped (with the reason) where no window can be opened. With SKYHOP_KEEP_SHOTS=DIR the pictures
// are kept there.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/wing/engine.h"
#include "flight/wing/fs_controls.h"
#include "support/temp_content.h"
#include "test_pilot.h"
#include "wing_fixture.h"
#define STB_IMAGE_IMPLEMENTATION  // this program reads the screenshots back
#include "../../frontend/windowed_support.h"

using namespace platform;
using namespace testing_support;

extern "C" const char* __lsan_default_suppressions() { return kDriverLeakSuppressions; }

namespace {

class WingWindow : public WingTest {
 protected:
  std::unique_ptr<Picture> Shoot(const std::string& name) { return ShootAndKeep(world, files.Root(), name); }
  static bool Sky(Rgb c) { return c.b > 150 && c.b > c.r + 30; }
  static bool GaugeFace(Rgb c) { return c.r < 40 && c.g < 40 && c.b < 45; }
  static bool White(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
  static bool Ground(Rgb c) { return c.r > 100 && c.r > c.g + 20 && c.g > c.b; }
  /// The first row from `top` down where column `x` turns from sky to the attitude ball's ground.
  static int HorizonRow(const Picture& p, int x, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      if (Ground(p.At(x, y))) return y;
    return -1;
  }
  // The attitude indicator's window on the picture: the strip's centre stands 190 units above the
  // bottom edge, the indicator 204 units left of the middle (1280 × 720: a pixel a unit).
  static constexpr int kBallX = 640 - 204, kBallY = 720 - 190;

  void PressCameraButton() {
    input->SetKey("C", true);
    Steps(1);
    input->SetKey("C", false);
    Steps(1);
  }

  TempContent files;
};

TEST_F(WingWindow, TheOrbitViewShowsTheTrainerTheCockpitItsGaugesAndTheTowerAndFlyByViewsTheClimb) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  ASSERT_TRUE(world.Scenes().LoadImmediately("FreeFlight"));
  Steps(1);
  game::Aircraft& a = *game::Aircraft::myScript;
  const game::Engine& engine = *game::Engine::myScript;
  const game::FS_Controls& panel = *game::FS_Controls::myScript;
  TestPilot pilot(*input, a);
  pilot.Key("I", true);
  Steps(140);
  pilot.Key("I", false);
  ASSERT_EQ(engine.CurrentEngineState, game::EngineState::Running);
  Steps(100);

  // The orbit view first: the trainer from behind and above, in the middle of the picture.
  {
    const auto picture = Shoot("orbit_runway");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    EXPECT_GT(p.Count(440, 210, 840, 510, White), 2000) << "the white trainer";
    EXPECT_LT(p.Count(240, 470, 1040, 590, GaugeFace), 30000) << "no gauges outside the cockpit";
  }
  PressCameraButton();

  // On the runway, engine idling: the strip of six dark gauges across the lower middle, the
  // runway and the sky ahead, the attitude indicator's horizon across its middle.
  {
    const auto picture = Shoot("cockpit_runway");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    EXPECT_GT(p.Count(240, 470, 1040, 590, GaugeFace), 30000) << "the gauges' faces";
    EXPECT_GT(p.Count(240, 470, 1040, 590, White), 1500) << "their scales, numbers and needles";
    EXPECT_GT(p.Count(300, 100, 1000, 300, Sky), 100000) << "the sky over the glare shield";
    EXPECT_NEAR(HorizonRow(p, kBallX - 40, kBallY - 40, kBallY + 40), kBallY + 38 * std::sin(pilot.Pitch() * kDegToRad), 2.5);
  }

  // Full throttle, the nose up at 30 m/s, a climb to 80 m ahead.
  for (int step = 0; step < 60 * 50 && pilot.Position().y < 80; ++step) {
    pilot.ThrottleToward(1, panel.Value_Throttle);
    const bool flying = pilot.Speed() > 30;
    pilot.Stick(flying ? pilot.RollToward(0) : 0, flying ? pilot.PitchToward(8) : 0);
    Steps(1);
  }
  ASSERT_GT(pilot.Position().y, 80.0f) << "climbed away";
  {
    // The attitude indicator shows the climb: its horizon below the window's middle, 38 units ×
    // the sine of the pitch.
    const float pitch = pilot.Pitch();
    ASSERT_GT(pitch, 4.0f);
    const auto picture = Shoot("cockpit_climb");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    EXPECT_GT(p.Count(240, 470, 1040, 590, GaugeFace), 30000);
    EXPECT_NEAR(HorizonRow(p, kBallX - 40, kBallY - 40, kBallY + 40), kBallY + 38 * std::sin(pitch * kDegToRad), 2.5)
        << "pitched " << pitch << "°";
  }
  // Banked 30° to the right: the ball's horizon tilts as the real one does, rising to the right
  // (the rows of the picture run downward), and its edge stays hidden under the cover.
  for (int step = 0; step < 4 * 50; ++step) {
    pilot.Stick(pilot.RollToward(30), pilot.PitchToward(4));
    Steps(1);
  }
  {
    const float bank = pilot.Bank();
    ASSERT_GT(bank, 20.0f);
    const auto picture = Shoot("cockpit_banked");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    const int left = HorizonRow(p, kBallX - 36, kBallY - 47, kBallY + 47);
    const int right = HorizonRow(p, kBallX + 36, kBallY - 47, kBallY + 47);
    ASSERT_TRUE(left > 0 && right > 0);
    EXPECT_NEAR(std::atan2(float(left - right), 72.0f) * kRadToDeg, bank, 4) << "the horizon's slope with the bank";
  }
  for (const char* view : {"tower", "flyby"}) {
    PressCameraButton();
    Steps(view[0] == 'f' ? 75 : 1);  // the fly-by: as the aircraft comes past
    const auto picture = Shoot(std::string(view) + "_climb");
    ASSERT_TRUE(picture);
    const Picture& p = *picture;
    // The aircraft in the middle of the picture: its white fuselage against the sky.
    EXPECT_GT(p.Count(440, 210, 840, 510, White), view[0] == 't' ? 40 : 400) << view;
    EXPECT_GT(p.Count(440, 100, 840, 620, Sky), 50000) << view;
    EXPECT_EQ(p.Count(240, 470, 1040, 590, GaugeFace) > 30000, false) << view << ": no gauges outside the cockpit";
  }
}

}  // namespace
