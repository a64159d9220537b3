/*
 * Checks how bodies move and how they answer to forces, drag, constraints, Transform writes and
 * sleep. Most tests set up a body, run whole steps of 0.02 s and compare the result with what the
 * step's arithmetic gives, so the expected numbers belong to this step length and this order of
 * integration. Forces and torques take effect in the next step, while changes to constraints,
 * position or mass properties must be readable at once, without a step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/math/rotation.h"

using namespace platform;
using namespace testing_support;

namespace {

class Bodies : public PhysicsTest {
 protected:
  /// A body without colliders (it behaves as a 1 m cube) and without gravity.
  Rigidbody& FreeBody(float mass = 1.0f) {
    GameObject& o = world.CreateObject("Free");
    auto& rb = o.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    rb.SetUseGravity(false);
    // Without angular drag a spin keeps its speed, so expected values need no damping term.
    rb.SetAngularDrag(0);
    return rb;
  }
};

TEST_F(Bodies, FallForOneSecondUnderGravity) {
  Rigidbody& falling = Ball("Falling", {0, 100, 0});
  Rigidbody& floating = Ball("Floating", {5, 100, 0});
  floating.SetUseGravity(false);
  Steps(50);
  // 50 steps of 0.02 s make one second.
  EXPECT_NEAR(falling.Velocity().y, -9.81f, 1e-3f);
  // Each step adds g·dt to the velocity, then moves by it: 4.905 m × (1 + 1/50).
  EXPECT_NEAR(falling.Position().y, 100.0f - 4.905f * 1.02f, 1e-3f);
  EXPECT_NEAR(falling.GetTransform().Position().y, falling.Position().y, 1e-6f);
  // Compared exactly: with no force and no velocity, stepping must not change a single bit.
  EXPECT_EQ(floating.Position(), Vec3(5, 100, 0));
}

TEST_F(Bodies, DragFollowsTheDampingRuleOverManySteps) {
  Rigidbody& rb = FreeBody();
  rb.SetDrag(0.5f);
  rb.SetAngularDrag(2.0f);
  rb.SetVelocity({10, 0, 0});
  rb.SetAngularVelocity({0, 3, 0});
  Steps(200);
  // Each step divides the velocity by 1 + drag × dt, here 1.01, which leaves about 1.367 m/s after
  // 200 steps. Multiplying by 1 - drag × dt instead would leave about 1.340, well outside the
  // tolerance.
  EXPECT_NEAR(rb.Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 0.5f * 0.02f), 200.0f), 1e-3f);
  EXPECT_NEAR(rb.AngularVelocity().y, 3.0f * std::pow(1.0f / (1.0f + 2.0f * 0.02f), 200.0f), 1e-4f);

  // Under gravity the damped body settles at g × (1 + drag × dt) / drag.
  Rigidbody& falling = Ball("Falling", {0, 1000, 0});
  falling.SetDrag(2.0f);
  Steps(500);
  // The extra factor 1.04 shows the order within a step: the old velocity is damped first, then
  // gravity is added undamped, settling at 5.10 m/s. Damping after gravity would settle at 9.81 /
  // 2 = 4.905.
  EXPECT_NEAR(falling.Velocity().y, -9.81f * (1 + 2.0f * 0.02f) / 2.0f, 1e-3f);
}

struct ModeCase {
  const char* name;
  ForceMode mode;
  float expected;  // change of speed after one step, for 4 units on a 2 kg body (inertia 2 kg·m²)
};

class ForceModes : public Bodies, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirUnitsSay) {
  Rigidbody& rb = FreeBody(2.0f);
  // Inertia equal to the mass lets one expected value serve both the push and the turn.
  rb.SetInertiaTensor({2, 2, 2});
  rb.AddForce({4, 0, 0}, GetParam().mode);
  rb.AddTorque({0, 4, 0}, GetParam().mode);
  Steps(1);
  EXPECT_NEAR(rb.Velocity().x, GetParam().expected, 1e-5f);
  EXPECT_NEAR(rb.AngularVelocity().y, GetParam().expected, 1e-5f);
  Steps(1);  // continuous modes act for one step only
  // The speed must also not fall: a free body has no linear drag unless it is set.
  EXPECT_NEAR(rb.Velocity().x, GetParam().expected, 1e-5f);
}

// Force and Impulse divide by the mass, Force and Acceleration multiply by the step. So 4 units on
// 2 kg give 0.04, 0.08, 2 and 4 in the order listed.
INSTANTIATE_TEST_SUITE_P(AllModes, ForceModes,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, 4.0f / 2 * 0.02f},
                                           ModeCase{"Acceleration", ForceMode::Acceleration, 4.0f * 0.02f},
                                           ModeCase{"Impulse", ForceMode::Impulse, 4.0f / 2},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, 4.0f}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(Bodies, ForceAtAPointPushesAndTurns) {
  Rigidbody& rb = FreeBody(1.0f);
  rb.SetInertiaTensor({1, 1, 1});
  // The force below must already find the body here, though no step comes between. The arm is then
  // 1 m and the yaw rate 10 × 1 × 0.02 = 0.2 rad/s; measured from the origin it would be 0.8.
  rb.GetTransform().SetPosition({3, 0, 0});
  // Pushing the right side forward turns the nose left (negative y): r × F = (1,0,0) × (0,0,10).
  rb.AddForceAtPosition({0, 0, 10}, {4, 0, 0});
  Steps(1);
  EXPECT_NEAR(rb.Velocity().z, 0.2f, 1e-5f);
  EXPECT_NEAR(rb.AngularVelocity().y, -0.2f, 1e-5f);
  EXPECT_NEAR(rb.AngularVelocity().x, 0.0f, 1e-6f);

  Rigidbody& centred = FreeBody(1.0f);
  centred.AddForceAtPosition({0, 0, 10}, centred.WorldCenterOfMass());
  centred.AddRelativeForce({0, 0, 10}, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(glm::length(centred.AngularVelocity()), 0.0f, 1e-6f);
  // The force adds 10 × 0.02 = 0.2 and the impulse 10. The body is unturned, so its own z axis is
  // the world's.
  EXPECT_NEAR(centred.Velocity().z, 10.2f, 1e-4f);
}

struct AxisCase {
  const char* name;
  const char* what;
  Vec3 torque;
  float (*measure)(const Transform&);  // should become positive
};

class TorqueAxes : public Bodies, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(TorqueAxes, FollowTheWorldConventions) {
  Rigidbody& rb = FreeBody();
  rb.AddTorque(GetParam().torque, ForceMode::VelocityChange);
  // At 1 rad/s, 10 steps turn the body by 0.2 rad. The measured component is then about sin 0.2 =
  // 0.199, clear of the 0.05 limit, and a turn the wrong way would make it negative.
  Steps(10);
  EXPECT_GT(GetParam().measure(rb.GetTransform()), 0.05f) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    PitchYawRoll, TorqueAxes,
    ::testing::Values(
        AxisCase{"X", "+x pitches the nose down", {1, 0, 0}, [](const Transform& pose) { return -pose.Forward().y; }},
        AxisCase{"Y", "+y turns the nose right", {0, 1, 0}, [](const Transform& pose) { return pose.Forward().x; }},
        AxisCase{"Z", "+z lowers the left wing", {0, 0, 1}, [](const Transform& pose) { return pose.Right().y; }}),
    [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(Bodies, KinematicBodiesStopAndIgnoreForcesAndGravity) {
  Rigidbody& rb = Ball("Frozen", {0, 10, 0});
  rb.SetVelocity({5, 0, 0});
  Steps(5);
  // Taken while the body is still moving at 5 m/s, so the checks below also show that turning
  // kinematic stops it.
  const Vec3 where = rb.Position();
  const Quat turn = rb.Rotation();
  rb.SetKinematic(true);
  for (int i = 0; i < 20; ++i) {
    rb.AddForce({100, 100, 100});
    rb.AddForce({5, 0, 0}, ForceMode::VelocityChange);
    rb.AddTorque({10, 10, 10}, ForceMode::Impulse);
    rb.AddForceAtPosition({0, 50, 0}, where + Vec3(1, 0, 0), ForceMode::Impulse);
    rb.SetVelocity({3, 3, 3});
    Steps(1);
  }
  EXPECT_EQ(rb.Position(), where);
  EXPECT_EQ(rb.Rotation(), turn);
  EXPECT_EQ(rb.Velocity(), Vec3(0));
  // Nothing sent while kinematic may be stored up and released now. Gravity alone drops the body
  // about 0.22 m in 10 steps, while the old 5 m/s would carry it 1 m along x.
  rb.SetKinematic(false);
  Steps(10);
  EXPECT_LT(rb.Position().y, where.y - 0.1f) << "dynamic again: gravity acts";
  EXPECT_NEAR(rb.Position().x, where.x, 1e-4f) << "the old velocity did not come back";
}

TEST_F(Bodies, FrozenAxesHoldAndCopyFromAReferenceBody) {
  Rigidbody& reference = FreeBody();
  // This body only supplies the flags; it is never stepped or pushed on its own account.
  reference.SetConstraints(RigidbodyConstraints::kFreezePositionY | RigidbodyConstraints::kFreezeRotation);

  Rigidbody& rb = Ball("Held", {0, 10, 0});
  rb.SetVelocity({0, -4, 0});
  rb.SetConstraints(reference.Constraints());
  EXPECT_EQ(rb.Constraints(), reference.Constraints());
  EXPECT_EQ(rb.Velocity(), Vec3(0)) << "velocity along a frozen axis is removed at once";
  for (int i = 0; i < 25; ++i) {
    rb.AddForce({2, 0, 0});
    rb.AddTorque({5, 5, 5});
    Steps(1);
  }
  EXPECT_NEAR(rb.Position().y, 10.0f, 1e-5f);
  // 2 N on 1 kg for 25 steps moves it 0.26 m, so the free axis still answers while gravity and the
  // torques are held off.
  EXPECT_GT(rb.Position().x, 0.2f);
  EXPECT_NEAR(Angle(rb.Rotation(), kIdentity), 0.0f, 1e-3f);

  // Default constraints freeze nothing, so gravity takes over again.
  rb.SetConstraints(RigidbodyConstraints());
  Steps(10);
  EXPECT_LT(rb.Position().y, 9.9f);
}

TEST_F(Bodies, TransformWritesTeleportAndStepsWriteBack) {
  Rigidbody& rb = Ball("Plane", {0, 100, 0});
  rb.SetUseGravity(false);
  rb.SetVelocity({0, 0, 10});
  Steps(5);
  EXPECT_NEAR(rb.GetTransform().Position().z, 1.0f, 1e-4f);

  // Game code clamps the height through the Transform: the body goes on from there.
  rb.GetTransform().SetPosition({0, 20, 1});
  rb.GetTransform().SetRotation(Euler(0, 90, 0));
  Steps(5);
  EXPECT_NEAR(rb.Position().y, 20.0f, 1e-4f);
  // Velocity is kept in world axes: after the quarter turn the body still moves 1 m along z, not
  // along its new nose direction.
  EXPECT_NEAR(rb.Position().z, 2.0f, 1e-4f) << "the teleport kept the velocity";
  EXPECT_NEAR(Angle(rb.Rotation(), Euler(0, 90, 0)), 0.0f, 0.01f);

  // In this direction no step is needed: the Transform shows the body's new position at once.
  rb.SetPosition({7, 7, 7});
  EXPECT_EQ(rb.GetTransform().Position(), Vec3(7, 7, 7));

  // A body below a moving object is carried along: the parent's move reaches it as a teleport.
  GameObject& carrier = world.CreateObject("Carrier");
  GameObject& rider = world.CreateObject("Rider", &carrier.GetTransform());
  auto& riderBody = rider.AddComponent<Rigidbody>();
  // Kinematic, so gravity doesn't move the rider and only the carrier's move can bring it to x =
  // 50.
  riderBody.SetKinematic(true);
  rider.AddComponent<BoxCollider>();
  carrier.GetTransform().SetPosition({50, 0, 0});
  Steps(1);
  RaycastHit hit;
  ASSERT_TRUE(physics->Raycast({50, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.Object(), &rider);
}

TEST_F(Bodies, MassPropertiesFollowTheCollidersUnlessSet) {
  // Two equal boxes, one at x = 0 and one at x = 2: the centre of mass lies between them.
  GameObject& root = world.CreateObject("Root");
  root.AddComponent<BoxCollider>();
  GameObject& arm = world.CreateObject("Arm", &root.GetTransform());
  arm.GetTransform().SetLocalPosition({2, 0, 0});
  arm.AddComponent<BoxCollider>();
  auto& rb = root.AddComponent<Rigidbody>();
  rb.SetMass(2.0f);
  // The child's collider counts towards the body on its parent, and the value is right before any
  // step.
  EXPECT_NEAR(rb.CenterOfMass().x, 1.0f, 1e-5f);
  // Each 1 kg cube: 1/6 about its centre, plus 1 kg × 1 m² about y and z through the middle.
  EXPECT_NEAR(rb.InertiaTensor().x, 2.0f / 6.0f, 1e-4f);
  EXPECT_NEAR(rb.InertiaTensor().y, 2.0f / 6.0f + 2.0f, 1e-4f);

  rb.SetCenterOfMass({0, 0, 0});
  rb.SetInertiaTensor({5, 6, 7});
  EXPECT_EQ(rb.CenterOfMass(), Vec3(0));
  EXPECT_EQ(rb.InertiaTensor(), Vec3(5, 6, 7));
  // Drops the value set above, so the centre computed from the colliders comes back.
  rb.ResetCenterOfMass();
  EXPECT_NEAR(rb.CenterOfMass().x, 1.0f, 1e-5f);

  // The object stays where it is when its centre of mass moves.
  EXPECT_EQ(root.GetTransform().Position(), Vec3(0));
  // With gravity off and no velocity, any drift could only come from mixing up the object's origin
  // with its centre of mass, 1 m away.
  rb.SetUseGravity(false);
  Steps(3);
  EXPECT_NEAR(glm::length(root.GetTransform().Position()), 0.0f, 1e-5f);
}

TEST_F(Bodies, SleepingCanBeDisallowed) {
  StaticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
  // Both spheres start exactly at rest on the floor, their centres one radius above it, and 6 m
  // apart so that neither disturbs the other.
  Rigidbody& sleeper = Ball("Sleeper", {-3, 0.5f, 0});
  Rigidbody& player = Ball("Player", {3, 0.5f, 0});
  player.SetSleepingAllowed(false);
  Steps(200);
  EXPECT_TRUE(sleeper.IsSleeping());
  EXPECT_FALSE(player.IsSleeping());
  // The push must wake the body at once, as no step runs before the check.
  sleeper.AddForce({0, 0, 10}, ForceMode::Impulse);
  EXPECT_FALSE(sleeper.IsSleeping());
}

}  // namespace
