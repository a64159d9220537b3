// The passenger bus intro in the gameplay scene: the bus picked on the first frame, the scripted
// scene's steps, fades and camera switches from START to flying, skipping at each step, a second
// StartBus, the mid-station run that releases the aeroplane, and the buses themselves (doors,
// wheels, passengers). A small scene of its own shows that one bus is always the one chosen.
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/auto_cam.h"
#include "flight/arcade/wheel_break_new.h"
#include "menus/alpha_script.h"
#include "menus/exit_pop_up.h"
#include "missions/bus_passengers.h"
#include "missions/bus_script.h"
#include "missions/follow_camera_bus.h"
#include "missions/random_opner.h"
#include "platform/os/random.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/image.h"
#include "support/level_world.h"
#include "support/pilot.h"
#include "support/temp_content.h"

using namespace platform;
using namespace testing_support;
using game::LevelManager;
using game::RandomOpner;

namespace {

class BusIntro : public LevelTest {
 protected:
  RandomOpner& Intro() const { return *RandomOpner::mee; }
  GameObject& Bus() const { return *Intro().MyBuses[size_t(Intro().Chosen())]; }
  float Black() const { return world.Find("Fade/Overlay")->GetComponent<Image>()->color.a; }
  bool IntroCameraOn() const { return Intro().FObj->GetGameObject().ActiveInHierarchy(); }
  bool MainCameraOn() const { return Intro().MainCam->ActiveInHierarchy(); }
  Vec3 Start() const { return run->pos->GetTransform().Position(); }
};

// Degrees from `want` to the heading `degrees`, −180 … 180.
float Off(float degrees, float want) { return DeltaAngle(want, degrees); }

TEST_F(BusIntro, TheFirstFrameSwitchesOnOneBusAndHangsTheIntroCameraOnIt) {
  EnterLevel();
  RandomOpner& intro = Intro();
  ASSERT_EQ(intro.MyBuses.size(), 2u);
  ASSERT_GE(intro.Chosen(), 0);
  for (size_t i = 0; i < intro.MyBuses.size(); ++i)
    EXPECT_EQ(intro.MyBuses[i]->ActiveSelf(), int(i) == intro.Chosen()) << "bus " << i;
  EXPECT_EQ(intro.CamObj->GetTransform().Parent(), &Bus().GetTransform());
  EXPECT_TRUE(IntroCameraOn()) << "the intro camera shows the scene behind the task pop-up";
  EXPECT_FALSE(MainCameraOn());
}

// From START the scene runs on game time: black at once, fade in, the drive, black, the chase
// camera, then flying — 7.5 s in all.
TEST_F(BusIntro, StartRunsTheStepsFadesAndCamerasAndAssignsTheLevelAfterSevenAndAHalfSeconds) {
  EnterLevel();
  TapStart();
  const Vec3 start = Start();
  Frames(3);
  EXPECT_GT(Black(), 0.99f) << "step 0: black at once";
  EXPECT_EQ(Bus().GetTransform().LocalPosition(), Vec3(0, 0, 0)) << "StartBus puts the bus at its holder's origin";
  EXPECT_TRUE(world.Find("Hud/SkipButton"));
  EXPECT_FALSE(run->Is_LevelStarted);

  Seconds(1.2);  // step 1 since 0.5 s; its fade in took 0.5 s; the drive began at 1.0 s
  EXPECT_LT(Black(), 0.01f);
  const Vec3 early = Bus().GetTransform().Position();
  EXPECT_NEAR(early.x, start.x, 1e-3f) << "behind the aeroplane's start along z";
  EXPECT_NEAR(early.y, world.Find("Buses")->GetTransform().Position().y, 1e-3f) << "at its own height";
  EXPECT_GT(early.z, start.z - RandomOpner::kBusBehind);
  EXPECT_LT(early.z, start.z - RandomOpner::kBusBehind + 10) << "6 m/s for a fraction of a second";
  const Quat wheel = Intro().MyBuses[size_t(Intro().Chosen())]->GetComponent<game::BusScript>()->Wheels[0]->GetTransform().LocalRotation();

  Seconds(5.9);  // 7.1 s: step 2's fade to black has ended, the drive too
  EXPECT_GT(Black(), 0.99f);
  EXPECT_NEAR(Bus().GetTransform().Position().z, start.z - 40, 0.05f) << "it stops 40 m short of the aeroplane";
  EXPECT_NE(Intro().MyBuses[size_t(Intro().Chosen())]->GetComponent<game::BusScript>()->Wheels[0]->GetTransform().LocalRotation(), wheel)
      << "the wheels turned";
  EXPECT_FALSE(run->Is_LevelStarted);
  EXPECT_TRUE(IntroCameraOn());

  Seconds(0.5);  // 7.6 s: step 3
  EXPECT_TRUE(run->Is_LevelStarted) << "the level is assigned at 7.5 s";
  EXPECT_FALSE(IntroCameraOn());
  EXPECT_TRUE(MainCameraOn());
  EXPECT_TRUE(game::AutoCam::CanFollow);
  EXPECT_FALSE(Bus().GetComponent<game::BusScript>()->canRotate) << "the wheels stop";
  EXPECT_FALSE(world.Find("Hud/SkipButton"));
  Seconds(0.6);
  EXPECT_LT(Black(), 0.01f) << "and the picture fades in on the chase camera";
  EXPECT_TRUE(Intro().Running()) << "step 3 still waits its 1.5 s";
  Seconds(1.0);
  EXPECT_FALSE(Intro().Running());
}

// Skipping (the SKIP button or the back key) stops the scene where it is and flying begins at once;
// the bus is not put anywhere else, and a picture that was black comes back.
struct SkipCase {
  const char* name;
  double at;       // seconds after START
  bool backKey;    // else the SKIP button
  bool busMoved;   // the bus had started its drive
};

class BusIntroSkip : public BusIntro, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(BusIntroSkip, FlyingBeginsAtOnceAndTheBusStaysOnItsWay) {
  const SkipCase c = GetParam();
  EnterLevel();
  TapStart();
  Seconds(c.at);
  const Vec3 before = Bus().GetTransform().Position();
  if (c.backKey) PressBack();
  else ASSERT_TRUE(finger.Tap("Hud/SkipButton"));
  EXPECT_TRUE(run->Is_LevelStarted);
  EXPECT_FALSE(Intro().Running());
  EXPECT_TRUE(MainCameraOn());
  EXPECT_FALSE(IntroCameraOn());
  EXPECT_TRUE(game::ExitPopUp::on_back) << "the back key belongs to flying now: it pauses";
  const Vec3 after = Bus().GetTransform().Position();
  EXPECT_LT(std::fabs(after.x - before.x), 1e-3f);
  EXPECT_LT(after.z - before.z, 0.5f) << "not put anywhere else";
  Seconds(RandomOpner::kSkipFadeSeconds + 0.1);
  EXPECT_LT(Black(), 0.01f) << "never left flying in the dark";
  Seconds(8);
  EXPECT_EQ(game::LevelManager::myScript.Get(), run);
  const float z = Bus().GetTransform().Position().z;
  if (c.busMoved) EXPECT_NEAR(z, Start().z - 40, 0.05f) << "its drive goes on to its end";
  else EXPECT_NEAR(z, before.z, 1e-3f) << "skipped before the drive, it stays at its holder";
}

INSTANTIATE_TEST_SUITE_P(Steps, BusIntroSkip,
                         ::testing::Values(SkipCase{"Step0Button", 0.2, false, false},
                                           SkipCase{"Step0BackKey", 0.2, true, false},
                                           SkipCase{"Step1Button", 3.0, false, true},
                                           SkipCase{"Step2BackKey", 6.8, true, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(BusIntro, ASecondStartBusBeginsAgainFromStepZeroAndAssignsOnce) {
  EnterLevel();
  TapStart();
  Seconds(3);
  Intro().StartBus();
  Frames(2);
  EXPECT_GT(Black(), 0.99f) << "step 0 again";
  EXPECT_EQ(Bus().GetTransform().LocalPosition(), Vec3(0, 0, 0));
  Seconds(5);  // the first run would have assigned the level 4.5 s after the second start
  EXPECT_FALSE(run->Is_LevelStarted);
  Seconds(2.6);
  EXPECT_TRUE(run->Is_LevelStarted);
  EXPECT_NEAR(Bus().GetTransform().Position().z, Start().z - 40, 0.05f);
}

TEST_F(BusIntro, TheMidStationRunSwitchesCamerasAndEndsByReleasingTheBrakedAeroplane) {
  EnterLevel();
  PressStart();
  Rigidbody& body = *LevelManager::MyPlayer->GetComponent<Rigidbody>();
  // What the mid station leaves behind (its own rules are tested with the triggers).
  LevelManager::ISDestinTemp = true;
  run->ApplyBrakes = true;
  run->StopPlane();
  run->StartNextBusScene();
  EXPECT_TRUE(IntroCameraOn());
  EXPECT_FALSE(MainCameraOn());
  PressBack();
  EXPECT_TRUE(world.Find("Pause/PausePage")) << "the back key pauses meanwhile, it does not skip";
  EXPECT_TRUE(Intro().Running());
  PressBack();  // and resumes, within the second before the world would freeze
  EXPECT_FALSE(world.Find("Pause/PausePage"));
  Seconds(7.3);
  EXPECT_TRUE(body.IsKinematic()) << "still held";
  Seconds(0.2);
  EXPECT_FALSE(body.IsKinematic()) << "released at 7.5 s";
  EXPECT_FALSE(run->ApplyBrakes);
  EXPECT_FALSE(game::WheelBreakNew::Is_BreakPressing) << "the wheel brakes let go with it";
  EXPECT_FALSE(IntroCameraOn());
  EXPECT_TRUE(MainCameraOn());
}

TEST_F(BusIntro, TheBusOpensItsDoorsWhenItHasStoppedAndThePassengersWalkToTheAeroplane) {
  EnterLevel();
  TapStart();
  auto& passengers = *Bus().GetComponent<game::BusPassengers>();
  Seconds(6.9);
  EXPECT_FALSE(passengers.Out()) << "still driving";
  Seconds(1.0);
  ASSERT_TRUE(passengers.Out());
  const auto& doors = Bus().GetComponent<game::BusScript>()->Doors;
  Seconds(game::BusScript::kDoorSeconds);
  EXPECT_NEAR(Off(doors[0]->GetTransform().EulerAngles().y, 270), 0, 0.5f) << "−90°";
  EXPECT_NEAR(Off(doors[1]->GetTransform().EulerAngles().y, 90), 0, 0.5f);
  const Vec3 plane = LevelManager::MyPlayer->GetTransform().Position();
  GameObject& walker = *passengers.Walkers[0];
  const float before = glm::length(walker.GetTransform().Position() - plane);
  Seconds(4);
  EXPECT_LT(glm::length(walker.GetTransform().Position() - plane), before - 4) << "walking to the aeroplane";
  Seconds(40);
  for (const auto& w : passengers.Walkers) EXPECT_FALSE(w->ActiveSelf()) << "all aboard";
}

TEST_F(BusIntro, PassengersLeftBehindByTheAeroplaneBoardInsteadOfFollowingIt) {
  EnterLevel();
  TapStart();
  auto& passengers = *Bus().GetComponent<game::BusPassengers>();
  Seconds(8);
  ASSERT_TRUE(passengers.Out());
  Pilot pilot(finger, *input);
  pilot.Tilt(0, 0);
  pilot.SetLever(1);  // off at once, before they have reached it
  Seconds(40);
  const Vec3 plane = LevelManager::MyPlayer->GetTransform().Position();
  ASSERT_GT(glm::length(plane - Bus().GetTransform().Position()), passengers.ReachMetres) << "the aeroplane has gone";
  EXPECT_FALSE(passengers.Out());
  for (const auto& w : passengers.Walkers) {
    EXPECT_FALSE(w->ActiveSelf()) << "nobody walks after it";
    EXPECT_LT(glm::length(w->GetTransform().Position() - Bus().GetTransform().Position()), 10) << "back in the bus";
  }
}

TEST_F(BusIntro, TheDoorsCloseTheFrontOneInTheWorldTheOtherInItsOwnFrame) {
  EnterLevel();
  auto& bus = *Bus().GetComponent<game::BusScript>();
  Bus().GetTransform().SetEulerAngles({0, 30, 0});  // a bus turned 30° from north
  bus.OpenDoors();
  Seconds(game::BusScript::kDoorSeconds + 0.1);
  EXPECT_NEAR(Off(bus.Doors[0]->GetTransform().EulerAngles().y, 270), 0, 0.5f) << "world −90°";
  bus.CloseDoors();
  Seconds(game::BusScript::kDoorSeconds + 0.1);
  EXPECT_NEAR(Off(bus.Doors[0]->GetTransform().EulerAngles().y, 0), 0, 0.5f) << "world 0°";
  EXPECT_NEAR(Off(bus.Doors[1]->GetTransform().LocalEulerAngles().y, 0), 0, 0.5f) << "local 0°";
  EXPECT_NEAR(Off(bus.Doors[1]->GetTransform().EulerAngles().y, 30), 0, 0.5f) << "so it follows the bus's heading";
}

// One bus is always the one; two are each chosen for some seed, and only the chosen one shows.
class BusChoice : public GameWorldTest {
 protected:
  void Load(int buses, uint64_t seed) {
    std::string list, objects;
    for (int i = 0; i < buses; ++i) {
      list += std::string(i ? ", " : "") + "{\"ref\": \"Bus" + std::to_string(i) + "\"}";
      objects += ", {\"name\": \"Bus" + std::to_string(i) + "\", \"active\": false}";
    }
    files.Write("scenes/Intro.json", R"({"objects": [{"name": "Intro", "components": [{"type": "RandomOpner", "MyBuses": [)" +
                                        list + R"(], "CamObj": {"ref": "Anchor"}}]}, {"name": "Anchor"})" + objects + "]}");
    world.Get<Random>()->Reseed(seed);
    ASSERT_TRUE(world.Scenes().LoadImmediately("Intro"));
    Frames(1);
  }
  static TempContent& Files() {
    static TempContent f;
    f.Write("project.json", R"({"scenes": ["Intro"]})");  // read when the world is made
    return f;
  }
  BusChoice() : GameWorldTest(Files().Root()) {}
  TempContent& files = Files();
};

TEST_F(BusChoice, WithOneBusTheChoiceIsAlwaysThatBus) {
  for (uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
    Load(1, seed);
    EXPECT_EQ(RandomOpner::mee->Chosen(), 0) << "seed " << seed;
    EXPECT_TRUE(world.Find("Bus0")) << "active";
    EXPECT_TRUE(world.Find("Bus0/Anchor")) << "the anchor rides on it";
  }
}

TEST_F(BusChoice, WithTwoBusesEachIsChosenForSomeSeedAndOnlyItShows) {
  bool seen[2] = {false, false};
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    Load(2, seed);
    const int chosen = RandomOpner::mee->Chosen();
    ASSERT_TRUE(chosen == 0 || chosen == 1);
    seen[chosen] = true;
    EXPECT_TRUE(world.Find("Bus" + std::to_string(chosen))) << "active";
    EXPECT_FALSE(world.Find("Bus" + std::to_string(1 - chosen))) << "the other stays off";
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(BusChoice, WithoutBusesTheIntroSaysSoAndStartBusDoesNothing) {
  Load(0, 1);
  RandomOpner::mee->StartBus();
  Frames(2);
  EXPECT_FALSE(RandomOpner::mee->Running());
  bool said = false;
  for (const std::string& line : world.GetLog().Lines()) said |= line.find("MyBuses is empty") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
