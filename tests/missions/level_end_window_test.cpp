// The level's end as the desktop shows it: the continue offer over the wreck after a crash flown
// into the ground, the victory page with its stars after a landing, and the defeat page after a
// declined offer. Skipped (with the reason) where no window can be opened. With
// SKYHOP_KEEP_SHOTS=DIR the pictures are kept there.
#include <gtest/gtest.h>

#include "support/level_flight.h"
#include "support/temp_content.h"
#define STB_IMAGE_IMPLEMENTATION  // this program reads the screenshots back
#include "../frontend/windowed_support.h"

using namespace platform;
using namespace testing_support;

extern "C" const char* __lsan_default_suppressions() { return kDriverLeakSuppressions; }

namespace {

class LevelEndWindow : public LevelFlight {
 protected:
  std::unique_ptr<Picture> Shoot(const std::string& name) { return ShootAndKeep(world, files.Root(), name); }
  static bool Gold(Rgb c) { return c.r > 200 && c.g > 150 && c.b < 110; }
  static bool Orange(Rgb c) { return c.r > 190 && c.g > 90 && c.g < 170 && c.b < 70; }
  static bool White(Rgb c) { return c.r > 220 && c.g > 220 && c.b > 220; }

  TempContent files;
};

TEST_F(LevelEndWindow, TheContinueOfferStandsOverTheWreckWithItsRingAndItsButtons) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  Enter("1/1");
  TakeOff();
  DiveIntoTheGround();
  Seconds(1.3);  // the offer open, its ring a fifth down
  ASSERT_TRUE(Shown("CrashOffer"));
  const auto picture = Shoot("continue_offer");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  EXPECT_GT(p.Count(520, 260, 760, 450, Gold), 2500) << "the countdown ring round the button (pixels from the top left)";
  EXPECT_GT(p.Count(590, 300, 690, 400, Orange), 3000) << "the orange WATCH button inside it";
  EXPECT_GT(p.Count(440, 130, 840, 200, Gold), 800) << "the title";
  EXPECT_GT(p.Count(520, 490, 760, 560, [](Rgb c) { return c.g > 130 && c.b > 120 && c.r < 90; }), 5000)
      << "the teal NO THANKS button";
}

TEST_F(LevelEndWindow, TheVictoryPageShowsTheStarsEarnedAndTheCoins) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  Enter("1/3");
  TakeOff();
  FlyTheRoute();
  LandOn(strips::kRunway1North);
  Seconds(4 + 0.6 + 1.2);  // the page, the rating, the third star in
  ASSERT_TRUE(Shown("VictoryPage/Panel/Rewards/Stars/Star3"));
  const auto picture = Shoot("victory_page");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  for (const int x : {480, 640, 800})  // the three gold stars (pixels from the top left)
    EXPECT_GT(p.Count(x - 50, 200, x + 50, 310, Gold), 1500) << "a star at x " << x;
  EXPECT_GT(p.Count(560, 380, 760, 440, Gold), 800) << "the coins";
  EXPECT_GT(p.Count(320, 120, 960, 180, Gold), 3000) << "the title";
  EXPECT_GT(p.Count(760, 520, 940, 600, Orange), 6000) << "NEXT";
}

TEST_F(LevelEndWindow, TheDefeatPageSaysWhyTheLevelWasLost) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  Enter("1/1");
  TakeOff();
  DiveIntoTheGround();
  Seconds(0.5);
  ASSERT_TRUE(finger.Tap("CrashOffer/PopUp/NoBtn"));
  Seconds(1.5);
  ASSERT_TRUE(Shown("DefeatPage"));
  const auto picture = Shoot("defeat_page");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  EXPECT_GT(p.Count(400, 180, 880, 250, [](Rgb c) { return c.r > 200 && c.g < 140 && c.b < 120; }), 3000)
      << "the red title";
  EXPECT_GT(p.Count(340, 360, 940, 410, White), 2500) << "the reason in white";
  EXPECT_GT(p.Count(660, 460, 880, 540, Orange), 6000) << "RETRY";
}

}  // namespace
