// The wing-based aircraft's undercarriage: the retractable gear (its clip, sound, drag and wheels
// switched together, a toggle mid-way reversing from where the legs stand), the nose wheel's
// steering and its limits, and the wheel brakes that every braked wheel shares.
#include <gtest/gtest.h>

#include <cmath>

#include "flight/wing/landing_gear.h"
#include "flight/wing/steerable_nosewheel.h"
#include "flight/wing/wheel_audio.h"
#include "flight/wing/wheel_brake.h"
#include "platform/physics/wheel_collider.h"
#include "wing_fixture.h"

using namespace platform;
using namespace testing_support;

namespace {

// Puts the shipped trainer in the air or on flat ground, works its gear and brakes by direct calls
// and its nose wheel through device input, then reads the outcome from the wheel colliders, the
// body's drag and motion and the nose leg's pose. A step is 0.02 s, so the step counts are times:
// 50 make one second. Ground has to be laid before Trainer(), which already runs a step of its
// own. One case builds a bare object instead, to show the gear without a rigid body.
class UndercarriageTest : public WingTest {
 protected:
  static game::wing::LandingGear& Gear(const game::Aircraft& a) {
    return *a.GetGameObject().GetComponent<game::wing::LandingGear>();
  }
  static std::vector<WheelCollider*> Wheels(const game::Aircraft& a) {
    return a.GetGameObject().GetComponentsInChildren<WheelCollider>();
  }
  static int WheelsOn(const game::Aircraft& a) {
    int n = 0;
    for (const WheelCollider* w : Wheels(a)) n += w->Enabled();
    return n;
  }
  /// How far the nose leg has swung from its down pose (degrees).
  static float NoseLegSwing(const game::Aircraft& a) {
    // Measuring against the identity works because the leg's local rotation is the identity when
    // down; a model with another rest rotation would need its own baseline.
    return Angle(kIdentity, a.GetTransform().Find("Model/NoseLeg")->LocalRotation());
  }
};

TEST_F(UndercarriageTest, RaisingTheGearSwingsTheLegsUpAndTakesTheWheelsAndSomeDragAway) {
  game::Aircraft& a = Trainer({0, 300, 0}, {0, 0, 45});
  game::wing::LandingGear& gear = Gear(a);
  EXPECT_TRUE(gear.GearDown);
  EXPECT_EQ(gear.AircraftWheels.size(), 3u);
  EXPECT_EQ(WheelsOn(a), 3);
  EXPECT_EQ(NoseLegSwing(a), 0.0f) << "down at the start";

  gear.LandingGears();
  // No step has run since the call: flag, wheels, drag and sound switch at once, while the legs
  // still have their whole swing ahead.
  EXPECT_FALSE(gear.GearDown);
  EXPECT_EQ(WheelsOn(a), 0);
  EXPECT_EQ(Body(a).Drag(), gear.GearUpDrag);
  ASSERT_TRUE(gear.LandingGearAudioSource);
  EXPECT_TRUE(gear.LandingGearAudioSource->IsPlaying()) << "the gear motor";
  Steps(50);
  EXPECT_NEAR(NoseLegSwing(a), 47.5f, 8.0f) << "half way after a second of two";
  // With the 50 steps before, this makes 2.2 s, a little past the end of the 2 s swing.
  Steps(60);
  EXPECT_TRUE(gear.CycleFinished);
  EXPECT_NEAR(NoseLegSwing(a), 95.0f, 0.1f) << "held up";
  EXPECT_FALSE(gear.LandingGearAudioSource->IsPlaying()) << "the motor stops with the legs";

  gear.LandingGears();
  EXPECT_TRUE(gear.GearDown);
  EXPECT_EQ(WheelsOn(a), 3);
  EXPECT_EQ(Body(a).Drag(), gear.GearDownDrag);
  Steps(110);
  EXPECT_NEAR(NoseLegSwing(a), 0.0f, 0.1f) << "down again";
  EXPECT_TRUE(gear.CycleFinished);
}

TEST_F(UndercarriageTest, TwoQuickTogglesReverseTheLegsFromWhereTheyStand) {
  game::Aircraft& a = Trainer({0, 300, 0}, {0, 0, 45});
  game::wing::LandingGear& gear = Gear(a);
  gear.LandingGears();
  // At an even rate the legs would stand near 95 × 0.6 / 2 = 28.5°; the bounds below only make
  // sure they are well clear of both ends.
  Steps(30);  // 0.6 s of the 2 s swing up
  const float swung = NoseLegSwing(a);
  ASSERT_GT(swung, 10.0f);
  ASSERT_LT(swung, 60.0f);
  gear.LandingGears();
  Steps(1);
  EXPECT_LT(NoseLegSwing(a), swung) << "on its way back";
  // An even swing covers 95 × 0.02 / 2 = 0.95° a step, so 3° leaves room for easing but not for a
  // snap to the down pose.
  EXPECT_GT(NoseLegSwing(a), swung - 3) << "without a jump";
  EXPECT_TRUE(gear.GearDown);
  EXPECT_EQ(Body(a).Drag(), gear.GearDownDrag);
  EXPECT_EQ(WheelsOn(a), 3);
  // 0.8 s is enough to undo 0.6 s of travel but too short for a full 2 s swing, so a clip
  // restarted from its end would fail here.
  Steps(40);
  EXPECT_NEAR(NoseLegSwing(a), 0.0f, 0.1f) << "back down after the 0.6 s it had gone";
  EXPECT_TRUE(gear.CycleFinished);
}

TEST_F(UndercarriageTest, GearUpOnTheGroundLeavesTheAircraftOnItsOtherColliders) {
  Ground(0);
  game::Aircraft& a = Trainer({0, 1.6f, 0});
  Steps(100);
  const float onWheels = a.GetTransform().Position().y;
  EXPECT_NEAR(onWheels, 1.5f, 0.1f) << "standing on its wheels";
  const auto& rumble = *a.GetTransform().Find("Wheels/LeftWheel")->GetGameObject().GetComponent<game::WheelAudio>();
  Gear(a).LandingGears();
  Steps(100);
  EXPECT_NEAR(a.GetTransform().Position().y, 0.65f, 0.05f) << "on the belly and wing boxes, 0.65 m below the root";
  EXPECT_EQ(rumble.WheelAudioSource->volume, 0.0f) << "no wheel to roll on";
}

TEST_F(UndercarriageTest, AGearWithoutARigidBodyIsReportedAndLeavesDragAndWheels) {
  GameObject& o = world.CreateObject("Gearless");
  auto& gear = o.AddComponent<game::wing::LandingGear>();
  auto& wheel = world.CreateObject("Wheel", &o.GetTransform()).AddComponent<WheelCollider>();
  // Gives the gear its first frame before the toggle.
  Frames(1);
  gear.LandingGears();
  // The flag still flips; only the effects on drag and wheels are held back.
  EXPECT_FALSE(gear.GearDown);
  EXPECT_TRUE(wheel.Enabled());
  EXPECT_TRUE(world.GetLog().Contains("LandingGear on \"Gearless\": no Rigidbody on its object"));
}

TEST_F(UndercarriageTest, TheNoseWheelSteersWithTheRudderWithinItsLimitAndWithTheTiltBeyondIt) {
  Ground(0);
  game::Aircraft& a = Trainer({0, 1.6f, 0});
  auto& steering = *a.GetTransform().Find("Wheels/NoseWheel")->GetGameObject().GetComponent<game::SteerableNosewheel>();
  const WheelCollider& wheel = *a.GetTransform().Find("Wheels/NoseWheel")->GetGameObject().GetComponent<WheelCollider>();
  ASSERT_EQ(steering.MaxDeflectionDegrees, 25.0f);
  Steps(50);  // settled on its wheels
  struct Case {
    bool handheld;
    float yaw, tiltX;
    float steer;  // degrees, positive to the right
  };
  // Expected steer is the input in use times 25°: yaw −0.5 gives −12.5°, tilt 1.3 gives 32.5°. The
  // third and last rows also set the other input, which must be ignored.
  const Case cases[] = {{false, 1, 0, 25}, {false, -0.5f, 0, -12.5f}, {false, 0, 0.9f, 0},
                        {true, 0, 1.3f, 32.5f}, {true, 1, -0.4f, -10}};
  for (const Case& c : cases) {
    input->SetHandheld(c.handheld);
    input->SetAxis("Yaw", c.yaw);
    input->SetAcceleration({c.tiltX, 0, 0});
    Steps(2);
    EXPECT_NEAR(steering.steer, c.steer, 1e-4f) << (c.handheld ? "tilt " : "rudder ") << (c.handheld ? c.tiltX : c.yaw);
    WheelHit hit;
    ASSERT_TRUE(wheel.GetGroundHit(hit));
    // The world heading equals the steer angle only because the trainer stands facing +z.
    EXPECT_NEAR(std::atan2(hit.forwardDir.x, hit.forwardDir.z) * kRadToDeg, c.steer, 0.1f) << "the wheel rolls that way";
  }
  // Tilted to 1.3 g with a 30° wheel: 39° (the tilt is not clamped).
  steering.MaxDeflectionDegrees = 30;
  // Still handheld from the last case above, so the tilt is what steers; reordering the cases
  // could break this.
  input->SetAcceleration({1.3f, 0, 0});
  Steps(1);
  EXPECT_NEAR(steering.steer, 39.0f, 1e-4f);
  input->SetHandheld(false);
}

TEST_F(UndercarriageTest, OneBrakePedalHoldsEveryBrakedWheelAndAStartingWheelReleasesIt) {
  Ground(0);
  game::Aircraft& a = Trainer({0, 1.6f, 0});
  Steps(50);
  const std::vector<game::WheelBrake*> brakes = a.GetGameObject().GetComponentsInChildren<game::WheelBrake>();
  ASSERT_EQ(brakes.size(), 2u) << "the main wheels";
  EXPECT_FALSE(game::WheelBrake::Is_BreakPressing);
  brakes[0]->Apply_Break();
  Steps(1);
  for (const game::WheelBrake* b : brakes) EXPECT_EQ(b->WheelCollider->BrakeTorque(), b->BrakeTorque) << "shared";

  // Rolling at 15 m/s on its brakes it stops in a few seconds; released, it rolls on.
  Body(a).SetVelocity({0, 0, 15});
  // At about 4.9 m/s², 15 m/s is gone in some 3 s and 23 m, well inside the 5 s and 40 m allowed.
  const float from = a.GetTransform().Position().z;
  Steps(5 * 50);
  EXPECT_LT(Body(a).Velocity().z, 0.1f);
  EXPECT_LT(a.GetTransform().Position().z - from, 40.0f) << "about half a g";
  // Released through the other wheel's brake than the one that applied it, since the pedal state
  // belongs to the class.
  brakes[1]->Remove_Break();
  Body(a).SetVelocity({0, 0, 15});
  Steps(5 * 50);
  EXPECT_GT(Body(a).Velocity().z, 10.0f) << "rolling freely";

  brakes[0]->Apply_Break();
  // Trainer() runs the new aircraft's first frame, which is when the shared brake state is
  // cleared; it stands 50 m aside to keep clear of the first.
  Trainer({50, 1.6f, 0});
  EXPECT_FALSE(game::WheelBrake::Is_BreakPressing) << "a new aircraft starts with its brakes off";
}

}  // namespace
