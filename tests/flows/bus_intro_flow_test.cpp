// The passenger bus intro as a player meets it, headless and through the screen and the keys only:
// START on the task pop-up, the bus driving up while the picture fades out and in, the chase
// camera taking over and the lever answering; the back key cutting the intro short at each of its
// steps; and the intro at a mid station, reached by rolling down the runway into it, that ends by
// letting the aeroplane go.
#include <gtest/gtest.h>

#include <filesystem>

#include "flight/arcade/aeroplane_controller.h"
#include "missions/random_opner.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "support/level_world.h"
#include "support/pilot.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;
using game::LevelManager;

namespace {

class IntroFlow : public LevelTest {
 protected:
  using LevelTest::LevelTest;
  float Black() const { return world.Find("Fade/Overlay")->GetComponent<Image>()->color.a; }
  /// The camera the picture is drawn from.
  std::string Viewing() const {
    const Camera* c = Camera::Main(world);
    return c ? c->GetGameObject().Name() : "";
  }
  float Speed() const { return game::AeroplaneController::myScript->ForwardSpeed(); }
  /// Raises the lever and rolls for a few seconds: whether the aeroplane picked up speed.
  bool RollsOnTheLever() {
    Pilot pilot(finger, *input);
    pilot.Tilt(0, 0);
    pilot.SetLever(1);
    Seconds(4);
    return Speed() > 8;
  }
};

TEST_F(IntroFlow, FromStartTheBusArrivesThePictureFadesAndTheChaseCameraTakesOver) {
  EnterLevel();
  EXPECT_EQ(Viewing(), "Intro Camera") << "behind the task pop-up";
  TapStart();
  const Vec3 plane = LevelManager::MyPlayer->GetTransform().Position();
  float darkest = 0, lightest = 1;
  bool arrived = false;
  for (double t = 0; t < 7.3; t += 0.1) {
    Seconds(0.1);
    darkest = std::max(darkest, Black());
    if (t > 0.6 && t < 6.4) lightest = std::min(lightest, Black());
    const GameObject& bus = *game::RandomOpner::mee->MyBuses[size_t(game::RandomOpner::mee->Chosen())];
    arrived |= std::fabs(bus.GetTransform().Position().z - (plane.z - 40)) < 0.5f;
    EXPECT_EQ(Viewing(), "Intro Camera") << t << " s";
    EXPECT_FALSE(run->Is_LevelStarted) << t << " s";
  }
  EXPECT_GT(darkest, 0.99f) << "faded to black";
  EXPECT_LT(lightest, 0.01f) << "and back while the bus drives";
  EXPECT_TRUE(arrived) << "the bus came up behind the aeroplane";
  Seconds(0.4);
  EXPECT_TRUE(run->Is_LevelStarted);
  EXPECT_EQ(Viewing(), "Main Camera");
  Seconds(0.6);
  EXPECT_LT(Black(), 0.01f);
  EXPECT_TRUE(RollsOnTheLever()) << "the pilot has the aeroplane";
}

// The back key during the intro: flying at once, whichever step it was, and the picture clear.
class IntroSkipFlow : public IntroFlow, public ::testing::WithParamInterface<double> {};

TEST_P(IntroSkipFlow, TheBackKeySkipsTheIntroAtOnce) {
  EnterLevel();
  TapStart();
  Seconds(GetParam());
  EXPECT_FALSE(run->Is_LevelStarted);
  PressBack();
  EXPECT_TRUE(run->Is_LevelStarted);
  EXPECT_EQ(Viewing(), "Main Camera");
  Seconds(0.5);
  EXPECT_LT(Black(), 0.01f);
  EXPECT_TRUE(RollsOnTheLever());
  Seconds(8);
  EXPECT_TRUE(run->Is_LevelStarted);
  EXPECT_EQ(Viewing(), "Main Camera") << "the stopped intro switches nothing later";
  PressBack();
  EXPECT_TRUE(world.Find("Pause/PausePage")) << "now the back key belongs to flying: it pauses";
}

// Steps 0 (black), 1 (the drive), 2 (black again) and 3 (flying has begun: nothing to skip).
INSTANTIATE_TEST_SUITE_P(Steps, IntroSkipFlow, ::testing::Values(0.2, 3.0, 6.8), [](const auto& p) {
  return "At" + std::to_string(int(p.param * 10)) + "Tenths";
});

// A layout of the game's own content with a mid station on the runway ahead of the start.
std::filesystem::path ContentWithAMidStation(TempContent& files) {
  namespace fs = std::filesystem;
  const fs::path game = GameContent();
  for (const auto& entry : fs::directory_iterator(game))
    if (entry.path().filename() != "resources") fs::create_directory_symlink(entry.path(), files.Root() / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(game / "resources"))
    if (entry.path().filename() != "Levels")
      fs::create_directory_symlink(entry.path(), files.Root() / "resources" / entry.path().filename());
    else
      fs::create_directories(files.Root() / "resources" / "Levels");
  files.Write("resources/Levels/1/1.json", R"({"object": {"name": "MidStationLevel",
    "components": [{"type": "LevelFullData", "LeveL_Time": 240, "LevelReward": 1000, "Level_Rings": 0}],
    "children": [{"template": "Props/DestinationPoint", "name": "Harbour", "position": [0, 20, -350],
                  "overrides": [{"path": "Trigger", "type": "DestinationPointCheck",
                                 "fields": {"ISMidDestination": true, "CheckWithStay": false}}]}]}})");
  return files.Root();
}

TempContent& MidStationFiles() {
  static TempContent files;
  static const std::filesystem::path root = ContentWithAMidStation(files);
  (void)root;
  return files;
}

class MidStationFlow : public IntroFlow {
 protected:
  MidStationFlow() : IntroFlow(MidStationFiles().Root()) {}
};

TEST_F(MidStationFlow, TheIntroAtAMidStationEndsByLettingTheAeroplaneGo) {
  EnterLevel();
  PressStart();
  Pilot pilot(finger, *input);
  pilot.Tilt(0, 0);
  pilot.SetLever(1);
  for (double t = 0; t < 40 && !world.Find("Hud/MidStation/Panel"); t += 0.1) Seconds(0.1);
  ASSERT_TRUE(world.Find("Hud/MidStation/Panel")) << "rolled into the mid station";
  pilot.SetLever(0);
  Rigidbody& body = *LevelManager::MyPlayer->GetComponent<Rigidbody>();
  EXPECT_TRUE(body.IsKinematic()) << "held at the station";
  ASSERT_TRUE(finger.Tap("Hud/MidStation/Panel/Continue"));
  EXPECT_EQ(Viewing(), "Intro Camera") << "the bus comes again";
  Seconds(3);
  EXPECT_LT(Black(), 0.01f);
  EXPECT_TRUE(body.IsKinematic());
  Seconds(4.3);
  EXPECT_TRUE(body.IsKinematic()) << "held until the intro's end";
  Seconds(0.3);  // 7.5 s after the continue
  EXPECT_FALSE(body.IsKinematic()) << "let go";
  EXPECT_FALSE(run->ApplyBrakes);
  EXPECT_EQ(Viewing(), "Main Camera");
  EXPECT_TRUE(RollsOnTheLever()) << "and flying on";
}

}  // namespace
