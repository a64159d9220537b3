#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"
#include "platform/math/rotation.h"

using namespace platform;
using namespace testing_support;

namespace {

// A runway (top at y = 0) and a three-wheeled body of the given mass: a nose wheel and two
// main wheels on children, the body's box well above the wheels' reach.
class Wheels : public PhysicsTest {
 protected:
  Wheels() { StaticBox("Runway", {0, -1, 0}, {400, 2, 4000}); }

  Rigidbody& Aeroplane(float mass, Vec3 position, float spring = 35000.0f, float damper = 4500.0f) {
    GameObject& root = world.CreateObject("Aeroplane");
    root.GetTransform().SetPosition(position);
    GameObject& hull = world.CreateObject("Hull", &root.GetTransform());
    hull.GetTransform().SetLocalPosition({0, 1.5f, 0});
    hull.AddComponent<BoxCollider>().SetSize({2, 1, 8});
    const Vec3 mounts[] = {{0, 0.8f, 3}, {-1.5f, 0.8f, -1}, {1.5f, 0.8f, -1}};
    const char* names[] = {"NoseWheel", "LeftWheel", "RightWheel"};
    for (int i = 0; i < 3; ++i) {
      GameObject& w = world.CreateObject(names[i], &root.GetTransform());
      w.GetTransform().SetLocalPosition(mounts[i]);
      auto& wheel = w.AddComponent<WheelCollider>();
      wheel.SetRadius(0.4f);
      wheel.SetSuspensionDistance(0.3f);
      wheel.SetSpring(spring);
      wheel.SetDamper(damper);
      wheels.push_back(&wheel);
    }
    auto& rb = root.AddComponent<Rigidbody>();
    rb.SetMass(mass);
    rb.SetSleepingAllowed(false);
    return rb;
  }
  void Motor(float torque) {
    for (WheelCollider* w : wheels) w->SetMotorTorque(torque);
  }
  void Brake(float torque) {
    for (WheelCollider* w : wheels) w->SetBrakeTorque(torque);
  }
  float Speed(const Rigidbody& rb) const { return glm::length(rb.Velocity()); }

  std::vector<WheelCollider*> wheels;
};

TEST_F(Wheels, MotorDrivesBrakeStopsGroundedOnlyOnTheGround) {
  Rigidbody& plane = Aeroplane(1000, {0, 0, 0});
  Steps(100);  // settles on its springs
  for (WheelCollider* w : wheels) {
    EXPECT_TRUE(w->IsGrounded()) << w->GetGameObject().Name();
    WheelHit hit;
    ASSERT_TRUE(w->GetGroundHit(hit));
    EXPECT_EQ(hit.collider->GetGameObject().Name(), "Runway");
    EXPECT_NEAR(hit.force, 1000 * 9.81f / 3, 1000 * 9.81f / 3 * 0.35f) << "each wheel carries about a third";
    EXPECT_EQ(w->AttachedRigidbody(), &plane);
  }
  EXPECT_LT(Speed(plane), 0.01f);
  const float restHeight = plane.Position().y;

  Motor(500);
  Steps(150);
  const float driven = plane.Velocity().z;
  EXPECT_GT(driven, 3.0f) << "three wheels × 500 N·m / 0.4 m on 1,000 kg for 3 s";
  EXPECT_LT(std::fabs(plane.Velocity().x), 0.05f);
  EXPECT_NEAR(wheels[1]->Rpm(), driven / 0.4f * 60 / (2 * 3.14159265f), 2.0f) << "rolls with the ground";
  EXPECT_NEAR(plane.Position().y, restHeight, 0.05f);

  Motor(0);
  Brake(10000);
  Steps(150);
  EXPECT_LT(Speed(plane), 0.01f);
  EXPECT_NEAR(wheels[0]->Rpm(), 0.0f, 0.5f);
  const float stoppedAt = plane.Position().z;
  Steps(100);
  EXPECT_NEAR(plane.Position().z, stoppedAt, 0.01f) << "the brake holds";

  plane.SetPosition({0, 30, stoppedAt});
  Steps(1);
  for (WheelCollider* w : wheels) {
    EXPECT_FALSE(w->IsGrounded());
    WheelHit hit;
    EXPECT_FALSE(w->GetGroundHit(hit));
  }
}

TEST_F(Wheels, ALeaningBodyStandsStillOnFreeWheelsUntilPushedHarderThanTheyHold) {
  // Struts leaning 2° back (the nose held up) carry the weight; the level ground takes it
  // straight up, so free-rolling wheels have nothing to roll the body away with.
  Rigidbody& plane = Aeroplane(1000, {0, 0, 0});
  plane.SetRotation(Euler({-2, 0, 0}));
  plane.SetConstraints(RigidbodyConstraints::kFreezeRotation);
  Steps(100);
  const Vec3 settled = plane.Position();
  Steps(500);
  for (WheelCollider* w : wheels) ASSERT_TRUE(w->IsGrounded()) << w->GetGameObject().Name();
  EXPECT_EQ(plane.Velocity(), Vec3(0)) << "held still exactly, with no solver noise left";
  EXPECT_EQ(plane.AngularVelocity(), Vec3(0));
  EXPECT_LT(glm::length(plane.Position() - settled), 0.01f);

  // Rolling resistance holds 1.5 % of the weight: a push of 1 % stays held, 3 % rolls it on.
  const auto pushed = [&](float shareOfWeight) {
    plane.SetVelocity({0, 0, 0});
    for (int i = 0; i < 100; ++i) {
      plane.AddForce({0, 0, shareOfWeight * 1000 * 9.81f});
      Steps(1);
    }
    return plane.Velocity().z;
  };
  EXPECT_EQ(pushed(0.01f), 0.0f);
  EXPECT_GT(pushed(0.03f), 0.2f) << "about 0.15 m/s² for 2 s";
}

struct HeavyCase {
  const char* name;
  float mass;
  float spring, damper;
};

class HeavyWheels : public Wheels, public ::testing::WithParamInterface<HeavyCase> {};

TEST_P(HeavyWheels, StayStableFromRunwaySpeedToAStop) {
  const HeavyCase& c = GetParam();
  Rigidbody& plane = Aeroplane(c.mass, {0, 0, -1800}, c.spring, c.damper);
  Steps(50);
  plane.SetVelocity({0.5f, 0, 100});  // landing at 100 m/s with a little drift
  Brake(10000);
  float lowest = 1e9f, highest = -1e9f, previousSpeed = 1e9f, slide = 0, slideSum = 0;
  const Vec3 heading = plane.GetTransform().Forward();
  for (int i = 0; i < 2500; ++i) {
    Steps(1);
    const Vec3 p = plane.Position();
    ASSERT_TRUE(std::isfinite(p.x + p.y + p.z)) << "step " << i;
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
    const Vec3 v = plane.Velocity();
    const float speed = std::hypot(v.x, v.z);
    // While rolling the brakes only slow it (at the stop the nose may rock back a little).
    if (previousSpeed > 1.0f) {
      ASSERT_LE(speed, previousSpeed + 1e-3f) << "step " << i;
    }
    previousSpeed = speed;
    ASSERT_GT(plane.GetTransform().Up().y, 0.98f) << "step " << i << ": no tipping";
    const float sideways = std::fabs(glm::dot(plane.Velocity(), plane.GetTransform().Right()));
    if (i > 25) slide = std::max(slide, sideways);
    slideSum += sideways;
  }
  EXPECT_LT(Speed(plane), 0.05f) << "stopped within 50 s";
  EXPECT_LT(highest - lowest, 0.5f) << "no bouncing";
  EXPECT_LT(slide, 0.5f) << "the tyres took the drift out";
  EXPECT_LT(slideSum / 2500, 0.02f) << "and kept it out";
  EXPECT_LT(Angle(heading, plane.GetTransform().Forward()), 1.0f) << "the heading held (degrees)";
  for (WheelCollider* w : wheels) EXPECT_TRUE(w->IsGrounded());
}

INSTANTIATE_TEST_SUITE_P(LightAndHeavy, HeavyWheels,
                         ::testing::Values(HeavyCase{"Light", 1000, 35000, 4500},
                                           HeavyCase{"HeavyOnSoftSprings", 20000, 35000, 4500},
                                           HeavyCase{"Heavy", 20000, 400000, 40000},
                                           HeavyCase{"LightOnFarTooStiffSprings", 1000, 5e6f, 1e6f}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(Wheels, SteeringTurnsAndDisabledWheelsLetTheBodyDown) {
  Rigidbody& plane = Aeroplane(1000, {0, 0, 0});
  Steps(50);
  plane.SetVelocity({0, 0, 10});
  wheels[0]->SetSteerAngle(20);
  Steps(100);
  EXPECT_GT(plane.GetTransform().Forward().x, 0.2f) << "a positive steer angle turns right";
  Vec3 pos;
  Quat rot;
  wheels[0]->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 0.4f, 0.1f) << "the wheel's centre stands a radius above the ground";

  // Gear up: the wheels go, the hull comes down onto the runway.
  for (WheelCollider* w : wheels) w->SetEnabled(false);
  Steps(100);
  EXPECT_NEAR(plane.Position().y, -1.0f, 0.05f) << "the hull's bottom, 1 m below the root, on the runway";
  EXPECT_FALSE(wheels[0]->IsGrounded());
}

}  // namespace

namespace {

// Dropped level onto three wheels in mirror image (left and right of the centre line), the body
// bounces and settles straight: no wheel's spring or tyre sees another's push of the same step,
// so nothing turns it or pushes it sideways, whatever order the wheels are solved in.
TEST_F(Wheels, ADropOntoMirroredWheelsSettlesWithoutTurningOrSliding) {
  Rigidbody& plane = Aeroplane(1000, {0, 0.25f, 0});
  Brake(200);  // the tyres' forward impulses, which a sequential solve lets one side get first
  float worst = 0;  // m/s or rad/s: rounding only
  for (int step = 0; step < 150; ++step) {
    Steps(1);
    worst = std::max({worst, std::fabs(plane.Velocity().x), std::fabs(plane.AngularVelocity().y),
                      std::fabs(plane.AngularVelocity().z)});
  }
  EXPECT_LT(worst, 1e-4f) << "sideways speed, yaw or roll rate";
  EXPECT_LT(std::fabs(plane.GetTransform().Forward().x), 1e-5f);
}

}  // namespace
