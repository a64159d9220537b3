/*
 * Checks the chase camera rig, and a marker that faces its own travel, against an aeroplane whose
 * pose the tests mostly set by hand. The fixture builds the aeroplane and the rig without running
 * a frame; a test then sets the options it needs, steps the world and reads back the rig's target,
 * turn amount and transform. AutoCam::CanFollow is static and holds the rig still until it is set,
 * so a test sets it before it expects movement, and the first test depends on it starting false.
 * The choice of a target does not wait for it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cameras/auto_cam.h"
#include "cameras/look_forward.h"
#include "flight/arcade/aeroplane_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/settings/settings.h"
#include "support/game_world.h"

using namespace platform;
using namespace testing_support;
using game::AutoCam;

namespace {

// Degrees from +z towards +x: a forward of (1, 0, 0) gives atan2(1, 0) = 90. The result stays
// within ±180, so the turn between two headings has to be taken with DeltaAngle, not by plain
// subtraction.
float Heading(const Transform& t) { return std::atan2(t.Forward().x, t.Forward().z) * kRadToDeg; }

// The chase rig (root, pivot, camera) and the player's aeroplane, stepped one physics step per
// frame. The aeroplane is moved by the test, not by physics.
class ChaseCamera : public GameWorldTest {
 protected:
  static constexpr double kStep = 0.02;

  // The camera is placed under the pivot and the pivot under the rig before AutoCam is added. The
  // kinematic body leaves the pose to the tests; the velocity test switches that off for itself.
  ChaseCamera() {
    plane = &world.CreateObject("Plane");
    plane->SetTag("Player");
    auto& body = plane->AddComponent<Rigidbody>();
    body.SetKinematic(true);
    plane->AddComponent<game::AeroplaneController>();
    GameObject& rigObject = world.CreateObject("Rig");
    GameObject& pivot = world.CreateObject("Pivot", &rigObject.GetTransform());
    world.CreateObject("Camera", &pivot.GetTransform()).AddComponent<Camera>();
    rig = &rigObject.AddComponent<AutoCam>();
  }
  void Steps(int steps) { Frames(steps, kStep); }
  /// Turns the aeroplane's heading at `degreesPerSecond` for `seconds`, one physics step at a time.
  void Spin(float degreesPerSecond, double seconds) {
    // Rounding keeps a quotient that falls just under a whole number from losing a step: 0.4 /
    // 0.02 must give 20 steps, which at 100 degrees per second turn 2 degrees each, 40 in all.
    for (int i = 0; i < int(std::lround(seconds / kStep)); ++i) {
      plane->GetTransform().Rotate(axis::Up, degreesPerSecond * float(kStep), Space::World);
      Steps(1);
    }
  }

  GameObject* plane = nullptr;
  AutoCam* rig = nullptr;
};

TEST_F(ChaseCamera, WaitsForCanFollowButFindsItsTargetFirst) {
  plane->GetTransform().SetPosition({10, 0, 0});
  Steps(20);
  EXPECT_EQ(rig->GetTransform().Position(), Vec3(0, 0, 0));
  EXPECT_EQ(rig->Target(), &plane->GetTransform());
  EXPECT_EQ(rig->targetBody.Get(), plane->GetComponent<Rigidbody>());
  EXPECT_FALSE(rig->m_Cam) << "the chase camera's own creation step leaves the pivot references unset";
  EXPECT_EQ(AutoCam::myScript.Get(), rig);

  AutoCam::CanFollow = true;
  Steps(1);
  // With a gap of 10 m, a speed of 3 and a step of 0.02 s, one step covers 0.06 of the gap, so 0.6
  // m.
  EXPECT_NEAR(rig->GetTransform().Position().x, 10 * 3 * 0.02f, 1e-4f) << "m_MoveSpeed × step of the way";
  EXPECT_EQ(rig->MyCam.Get(), plane);
}

TEST_F(ChaseCamera, AFastSpinStopsTheTurningWhileThePositionFollows) {
  AutoCam::CanFollow = true;
  Steps(200);  // takes up the turning
  EXPECT_GT(rig->m_CurrentTurnAmount, 0.95f);

  plane->GetTransform().SetPosition({0, 0, 50});
  Spin(100, 0.4);
  EXPECT_LT(rig->m_CurrentTurnAmount, 0.1f) << "let go within a few tenths of a second";
  EXPECT_GT(rig->GetTransform().Position().z, 5.0f) << "the position still follows";

  // The slower 60 degrees per second lets the turn amount recover. It must still be below 0.5
  // after half a second and above 0.95 after 4 s in all, which tells the slow recovery from the
  // quick release.
  Spin(60, 0.5);
  const float early = rig->m_CurrentTurnAmount;
  EXPECT_LT(early, 0.5f) << "taken up again slowly (1 s smoothing)";
  Spin(60, 3.5);
  EXPECT_GT(rig->m_CurrentTurnAmount, 0.95f);
  const float heading = Heading(rig->GetTransform());
  Spin(60, 1);
  EXPECT_NEAR(DeltaAngle(heading, Heading(rig->GetTransform())), 60.0f, 6.0f) << "turning with the aeroplane again";
}

TEST_F(ChaseCamera, SwitchesToTheNextPlayerWhenItsTargetGoesAndToTheScenesAeroplane) {
  AutoCam::CanFollow = true;
  Steps(1);
  GameObject& wreck = world.CreateObject("Wreck");
  wreck.SetTag("Player");
  // Far from the rig, so that even one step of following the wreck would show in the position
  // compared below.
  wreck.GetTransform().SetPosition({0, 0, 100});
  const Vec3 before = rig->GetTransform().Position();
  plane->SetActive(false);
  Steps(5);
  EXPECT_EQ(rig->Target(), &wreck.GetTransform()) << "the next object tagged Player";
  EXPECT_EQ(rig->GetTransform().Position(), before) << "no active aeroplane: the steps are skipped";

  plane->SetActive(true);
  Steps(1);
  EXPECT_EQ(rig->Target(), &plane->GetTransform()) << "the wreck has no flight model: the scene's aeroplane";
  EXPECT_EQ(rig->MyCam.Get(), plane);
}

TEST_F(ChaseCamera, WithoutTiltANoseStraightUpFallsBackToTheTargetsForward) {
  AutoCam::CanFollow = true;
  rig->m_FollowTilt = false;
  // The nose points along +y, so its level part has no length and gives no heading to aim at. The
  // rig has to climb instead: a forward y above 0.5 means more than 30 degrees up.
  plane->GetTransform().SetRotation(Euler(-90, 0, 0));
  Steps(100);
  EXPECT_GT(rig->GetTransform().Forward().y, 0.5f);

  // Pitched 40 degrees up, the nose has a level part again. After 8 s only its heading of 30 may
  // be left in the rig, with the earlier climb gone.
  plane->GetTransform().SetRotation(Euler(-40, 30, 0));
  Steps(400);
  EXPECT_NEAR(rig->GetTransform().Forward().y, 0.0f, 0.02f) << "otherwise the aim stays level";
  EXPECT_NEAR(Heading(rig->GetTransform()), 30.0f, 1.0f);
}

TEST_F(ChaseCamera, AZeroStepTimeChangesNothing) {
  AutoCam::CanFollow = true;
  rig->m_UpdateType = game::AbstractTargetFollower::UpdateType::LateFrame;
  Frames(1);
  // The aeroplane is moved and turned with no frame run before the time scale drops to 0, so any
  // following in the frames below would change both the position and the rotation.
  plane->GetTransform().SetPositionAndRotation({30, 5, 30}, Euler(0, 70, 0));
  world.GetTime().SetTimeScale(0);
  const Vec3 position = rig->GetTransform().Position();
  const Quat rotation = rig->GetTransform().Rotation();
  Frames(30);
  rig->m_UpdateType = game::AbstractTargetFollower::UpdateType::Manual;
  rig->ManualUpdate();
  EXPECT_EQ(rig->GetTransform().Position(), position);
  EXPECT_EQ(rig->GetTransform().Rotation(), rotation);

  world.GetTime().SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(rig->GetTransform().Position(), position) << "a manual rig waits for its call";
  rig->ManualUpdate();
  EXPECT_GT(rig->GetTransform().Position().x, position.x);
}

TEST_F(ChaseCamera, VelocityModeAimsAlongTheTravelAboveTheLowerLimit) {
  AutoCam::CanFollow = true;
  rig->m_FollowVelocity = true;
  auto& body = *plane->GetComponent<Rigidbody>();
  body.SetKinematic(false);
  // The body must be dynamic to travel at the velocity set on it, and without gravity that
  // velocity stays level.
  body.SetUseGravity(false);
  Steps(1);
  body.SetVelocity({3, 0, 0});  // too slow: the nose (+z) counts
  Steps(150);
  EXPECT_NEAR(Heading(rig->GetTransform()), 0.0f, 1.0f);
  // Now 10 m/s along +x counts although the nose still points along +z, so the heading goes from 0
  // to 90. The limit lies between the two speeds tried.
  body.SetVelocity({10, 0, 0});
  Steps(250);
  EXPECT_NEAR(Heading(rig->GetTransform()), 90.0f, 2.0f);
}

TEST_F(ChaseCamera, FindAndTargetPlayerChildPicksThePlayingLevelsMarker) {
  rig->m_AutoTargetPlayer = false;
  for (int i = 0; i < 3; ++i) rig->BusPos.push_back(&world.CreateObject("Bus" + std::to_string(i + 1)).GetTransform());
  world.Get<Settings>()->SetInt("playingLevel", 2);
  // Levels count from 1 and the list from 0, so level 2 picks BusPos[1].
  rig->FindAndTargetPlayerChild();
  EXPECT_EQ(rig->Target(), rig->BusPos[1].Get());
  world.Get<Settings>()->SetInt("playingLevel", 4);
  rig->FindAndTargetPlayerChild();
  EXPECT_EQ(rig->Target(), rig->BusPos[1].Get()) << "no fourth marker: unchanged";
  EXPECT_TRUE(world.GetLog().Contains("playingLevel 4"));
}

TEST_F(ChaseCamera, LookForwardFacesItsTravelAndKeepsItsFacingStandingStill) {
  GameObject& marker = world.CreateObject("Marker");
  auto& look = marker.AddComponent<game::LookForward>();
  look.t = &plane->GetTransform();
  marker.GetTransform().SetRotation(Euler(0, -45, 0));
  Frames(2);
  EXPECT_NEAR(Heading(marker.GetTransform()), -45.0f, 1e-3f) << "nothing moved yet";
  // The plane moves 1 m along +x each frame, which gives the marker a travel direction of heading
  // 90. The still frames afterwards give none, so that facing has to hold.
  for (int i = 1; i <= 5; ++i) {
    plane->GetTransform().SetPosition({float(i), 0, 0});
    Frames(1);
  }
  EXPECT_NEAR(Heading(marker.GetTransform()), 90.0f, 1e-3f);
  EXPECT_EQ(marker.GetTransform().Position(), Vec3(5, 0, 0));
  Frames(5);
  EXPECT_NEAR(Heading(marker.GetTransform()), 90.0f, 1e-3f);
}

}  // namespace
