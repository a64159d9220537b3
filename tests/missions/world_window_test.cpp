// The world as the desktop draws it: the bus intro on its way to the aeroplane, both airports from
// their approaches, the carrier's deck from 500 m, the city from 1,000 m, the island from 3,000 m
// (the coast and the ridge, no wall of haze), and one view in three countries' looks. A camera of
// the test's own stands where a player would be; nothing of the level is moved. Skipped (with the
// reason) where no window can be opened. With SKYHOP_KEEP_SHOTS=DIR the pictures are kept there.
#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "../frontend/windowed_support.h"  // the stb implementation and leak suppressions: level_window_test.cpp
#include "missions/level_shots.h"

using namespace platform;
using namespace testing_support;

namespace {

class WorldWindow : public LevelShotsTest {
 protected:
  /// The level begun (intro skipped) and the view handed to a camera of the test's own.
  void LookFrom(Vec3 eye, Vec3 at, int country = 0) {
    EnterLevel({.country = country});
    for (const char* path : {"CameraRig/Pivot/Main Camera", "BusCam/CamPoint/Intro Camera"})
      if (GameObject* o = world.Find(path)) o->SetActive(false);
    for (const char* path : {"Hud", "TaskPopUp", "Tutorial"})
      if (GameObject* o = world.Find(path)) o->SetActive(false);
    GameObject& viewer = world.CreateObject("Viewer");
    viewer.SetTag("MainCamera");
    auto& camera = viewer.AddComponent<Camera>();
    camera.fieldOfView = 60;
    camera.nearClip = 0.5f;
    camera.farClip = 40000;
    camera.clearMode = CameraClear::Sky;
    viewer.GetTransform().SetPosition(eye);
    viewer.GetTransform().LookAt(at);
    Frames(2);
  }
  static bool Sky(Rgb c) { return c.b > c.r + 20 && c.b > 150; }
  static bool Sea(Rgb c) { return c.b > c.r + 30 && c.b > c.g && c.r < 120; }
  static bool Grey(Rgb c) { return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 18 && c.r > 40 && c.r < 200; }
  static bool White(Rgb c) { return c.r > 215 && c.g > 215 && c.b > 215; }
  static bool Green(Rgb c) { return c.g > c.r + 12 && c.g > c.b + 12; }
};

TEST_F(WorldWindow, TheBusDrivesUpToTheAeroplane) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  EnterLevel();
  TapStart();
  Seconds(3.5);
  const auto picture = Shoot("bus_intro");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  // The chosen bus is orange (Bus1) or blue (Bus2).
  const auto bus = [](Rgb c) { return (c.r > 200 && c.g > 110 && c.g < 170 && c.b < 80) || (c.b > 170 && c.r < 80 && c.g > 90 && c.g < 140); };
  EXPECT_GT(p.Count(0, 300, 1280, 720, bus), 8000) << "the bus close by";
  EXPECT_GT(p.Count(1100, 630, 1260, 690, [](Rgb c) { return c.g > 130 && c.b > 130 && c.r < 60; }), 3000)
      << "the teal SKIP button";
}

TEST_F(WorldWindow, EachAirportFromItsApproach) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  // On a 3° glide path 2 km out, the runway straight ahead.
  LookFrom({0, 60, -1750}, {0, 20, -900});
  auto picture = Shoot("runway1_approach");
  ASSERT_TRUE(picture);
  // A 45 m runway 850 m off fills a narrow wedge just under the horizon.
  EXPECT_GT(picture->Count(600, 330, 680, 380, Grey), 400) << "the runway ahead";
  EXPECT_GT(picture->Count(0, 0, 1280, 200, Sky), 100000);
  LookFrom({6000, 60, 2250}, {6000, 20, 1400});
  picture = Shoot("runway2_approach");
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Count(600, 330, 680, 380, Grey), 400) << "the runway ahead";
}

TEST_F(WorldWindow, TheCarrierDeckFromFiveHundredMetres) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  LookFrom({1500, 150, -9300 - 480}, {1500, 18, -9300});
  const auto picture = Shoot("carrier_500m");
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Count(0, 0, 1280, 720, Sea), 200000) << "open water all round";
  // The deck fills some 120 × 160 pixels, its asphalt darker than the grey counted.
  EXPECT_GT(picture->Count(440, 250, 840, 520, Grey), 3000) << "the grey deck in the middle";
}

TEST_F(WorldWindow, TheCityFromAThousandMetres) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  LookFrom({3400, 1024, -5800}, {3400, 24, -4300});
  const auto picture = Shoot("city_1000m");
  ASSERT_TRUE(picture);
  EXPECT_GT(picture->Count(340, 160, 940, 560, Grey), 20000) << "blocks of buildings";
}

TEST_F(WorldWindow, FromThreeThousandMetresTheCoastAndTheRidgeShow) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  LookFrom({0, 3000, -12500}, {0, 620, 6000});
  const auto picture = Shoot("island_3000m");
  ASSERT_TRUE(picture);
  const Picture& p = *picture;
  EXPECT_GT(p.Count(0, 360, 1280, 720, Sea), 20000) << "the sea below";
  EXPECT_GT(p.Count(0, 200, 1280, 560, Green), 60000) << "the island's land, not a wall of haze";
  EXPECT_GT(p.Count(0, 150, 1280, 400, White), 150) << "the snow on the ridge, 20 km off";
}

// Germany, Greece and Sweden from the same place: three different worlds.
TEST_F(WorldWindow, OneViewInThreeCountriesLooks) {
  if (!VirtualDisplay::Get().Ready()) GTEST_SKIP() << VirtualDisplay::Get().Why();
  int white[3] = {}, green[3] = {};
  const int countries[3] = {0, 6, 9};
  const char* names[3] = {"look_germany", "look_greece", "look_sweden"};
  for (int i = 0; i < 3; ++i) {
    LookFrom({-1500, 440, -4200}, {800, 20, 1500}, countries[i]);
    const auto picture = Shoot(names[i]);
    ASSERT_TRUE(picture);
    white[i] = picture->Count(0, 250, 1280, 720, White);
    green[i] = picture->Count(0, 250, 1280, 720, Green);
  }
  EXPECT_GT(white[2], 10 * std::max(white[0], 1000)) << "Sweden lies under snow";
  EXPECT_GT(green[0], green[1]) << "Germany is greener than Greece";
}

}  // namespace
