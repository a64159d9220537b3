/*
 * Checks the arcade flight model's arithmetic by calling Move directly and reading back what it
 * worked out. The tests mostly take a bare 1 kg aeroplane without gravity, set its pose or
 * velocity and call Move. Throttle, inputs, angles, drag and altitude are ready when Move returns,
 * while thrust, lift and control torque reach the body in the next physics step, so tests of those
 * call Steps afterwards. An input of exactly 0 means a released axis that levels itself; the
 * 0.0001 inputs stand for a held axis with almost no effect. Many expected numbers rest on the
 * component's default tuning and the 0.02 s step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flight_fixture.h"
#include "platform/physics/wheel_collider.h"

using namespace platform;
using namespace testing_support;
using game::AeroplaneController;

namespace {

// Gives the tests their suite name and is the base of the two parameterised fixtures below.
class Controller : public FlightTest {};

// A bank of `radians` with the right wing low (the flight model's positive roll angle).
Quat Bank(float radians) { return Euler(0, 0, -radians * kRadToDeg); }

TEST_F(Controller, ThrottleRisesAtItsChangeSpeedAndStaysWithinZeroAndOne) {
  AeroplaneController& plane = Plane({0, 100, 0});
  plane.Move(0, 0, 0, -1, false);
  EXPECT_EQ(plane.Throttle(), 0.0f) << "a negative input at 0 keeps it at 0";
  // 0.3 per second at full input: 1 / 0.3 s = 166.7 steps of 0.02 s.
  for (int i = 0; i < 166; ++i) plane.Move(0, 0, 0, 1, false);
  // 166 × 0.02 × 0.3 = 0.996, just short of full, so the next step of 0.006 would overshoot to
  // 1.002 and has to be cut back to 1.
  EXPECT_NEAR(plane.Throttle(), 0.996f, 1e-4f);
  plane.Move(0, 0, 0, 2, false);  // acts as 1
  EXPECT_EQ(plane.Throttle(), 1.0f);
  EXPECT_EQ(plane.ThrottleInput(), 1.0f) << "clamped";
  plane.Move(0, 0, 0, 1, false);
  EXPECT_EQ(plane.Throttle(), 1.0f);
  EXPECT_FLOAT_EQ(plane.EnginePower(), plane.m_MaxEnginePower);

  plane.Immobilize();  // half rate down, whatever the pilot asks
  for (int i = 0; i < 10; ++i) plane.Move(0, 0, 0, 1, false);
  // Ten steps at half rate take off 10 × 0.5 × 0.02 × 0.3 = 0.03, leaving 0.97.
  EXPECT_NEAR(plane.Throttle(), 1.0f - 10 * 0.5f * 0.02f * 0.3f, 1e-5f);
  EXPECT_EQ(plane.ThrottleInput(), -0.5f);
  // Reset ends the immobilised state, so the pilot's input counts again instead of the forced
  // −0.5.
  plane.Reset();
  plane.Move(0, 0, 0, 1, false);
  EXPECT_EQ(plane.ThrottleInput(), 1.0f);
}

TEST_F(Controller, InputsAreClampedAndFreeAxesLevelTheAeroplane) {
  AeroplaneController& plane = Plane({0, 100, 0}, Bank(0.5f));
  // Roll is released and pitch is held, so the bank is levelled while the pitch input passes
  // through unchanged; yaw −3 is clamped to −1.
  plane.Move(0, 0.3f, -3, 0, false);
  EXPECT_NEAR(plane.RollAngle(), 0.5f, 1e-5f);
  EXPECT_NEAR(plane.RollInput(), -0.1f, 1e-5f) << "−bank × m_AutoRollLevel";
  EXPECT_EQ(plane.PitchInput(), 0.3f);
  EXPECT_EQ(plane.YawInput(), -1.0f);

  plane.Move(0.0001f, 0.3f, 0, 0, false);
  EXPECT_EQ(plane.RollInput(), 0.0001f) << "any input switches the levelling of its axis off";

  // In a 90° bank a free pitch axis also pulls the nose up by m_AutoTurnPitch.
  Transform& t = plane.GetTransform();
  t.SetRotation(Bank(kPi / 2));
  plane.Move(0.2f, 0, 0, 0, false);
  EXPECT_NEAR(plane.RollAngle(), kPi / 2, 1e-4f);
  EXPECT_NEAR(plane.PitchInput(), -0.5f, 1e-4f) << "−pitch angle (0 on a knife edge) × 0.2 − 0.5";
  EXPECT_EQ(plane.RollInput(), 0.2f);

  // Pitch and roll are now both released. The expected inputs are built from the angles the
  // aeroplane reports, not from 15° and 0.6, because bank changes the pitch angle it measures. The
  // turn term grows with the squared sine of the bank, which is how it reached its full 0.5 at 90°
  // above.
  t.SetRotation(Euler(15, 0, 0) * Bank(0.6f));
  plane.Move(0, 0, 0, 0, false);
  const float bank = std::sin(plane.RollAngle());
  EXPECT_GT(plane.PitchAngle(), 0.1f);
  EXPECT_NEAR(plane.PitchInput(), -plane.PitchAngle() * 0.2f - bank * bank * 0.5f, 1e-5f);
  EXPECT_NEAR(plane.RollInput(), -plane.RollAngle() * 0.2f, 1e-6f) << "levelling inputs are not clamped again";
}

// With the nose vertical its horizontal direction vanishes, so there is no heading to measure roll
// and pitch against. The first pose gives both angles clearly non-zero values, so a fall back to 0
// would show up as a failure.
TEST_F(Controller, AnglesHoldWhileTheNosePointsStraightDown) {
  AeroplaneController& plane = Plane({0, 100, 0}, Euler(12, 0, 0) * Bank(0.3f));
  plane.Move(0, 0, 0, 0, false);
  const float roll = plane.RollAngle(), pitch = plane.PitchAngle();
  EXPECT_GT(roll, 0.2f) << "positive with the right wing low";
  EXPECT_GT(pitch, 0.15f) << "positive with the nose below the horizon";
  plane.GetGameObject().GetTransform().SetRotation(Euler(90, 0, 0));
  plane.Move(0, 0, 0, 0, false);
  EXPECT_EQ(plane.RollAngle(), roll);
  EXPECT_EQ(plane.PitchAngle(), pitch);
}

// The bank and the stick inputs are deliberately non-zero: at zero forward speed they must still
// produce no torque.
TEST_F(Controller, AStoppedAeroplaneOnlyFeelsItsThrust) {
  AeroplaneController& plane = Plane({0, 100, 0}, Euler(0, 30, 0) * Bank(0.4f), 0, 0.05f);
  plane.m_ThrottleChangeSpeed = 50;  // full throttle in one step
  plane.Move(0.7f, -0.5f, 1, 1, false);
  EXPECT_EQ(plane.ForwardSpeed(), 0.0f);
  EXPECT_EQ(Body(plane).AngularDrag(), 0.0f) << "angular drag grows with forward speed";
  Steps(1);
  const Vec3 v = Body(plane).Velocity();
  const Vec3 nose = plane.GetTransform().Forward();
  // 40 N on 1 kg for 0.02 s gives 0.8 m/s.
  EXPECT_NEAR(glm::length(v), 40 * 0.02f, 1e-3f) << "m_MaxEnginePower on 1 kg for one step";
  EXPECT_GT(glm::dot(glm::normalize(v), nose), 0.9999f) << "thrust along the nose, no lift";
  EXPECT_LT(glm::length(Body(plane).AngularVelocity()), 1e-6f) << "no control or banked-turn torque";

  // Flying backwards reads as stopped.
  Body(plane).SetVelocity(-nose * 20.0f);
  plane.Move(0, 0, 0, 0, false);
  EXPECT_EQ(plane.ForwardSpeed(), 0.0f);
}

struct LiftCase {
  float speed;
  float lift;  // N on 1 kg: speed² × m_Lift × (1 − speed / m_ZeroLiftSpeed)
};

class Lift : public Controller, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(Lift, FadesLinearlyToNothingAtTheZeroLiftSpeed) {
  AeroplaneController& plane = Plane({0, 100, 0});
  Body(plane).SetVelocity({0, 0, GetParam().speed});
  plane.Move(0, 0.0001f, 0, 0, false);
  EXPECT_EQ(plane.ForwardSpeed(), GetParam().speed);
  Steps(1);
  // One step turns 22.5 N into 0.45 m/s of climb. The tolerance is 1% plus a fixed 0.0002, which
  // the cases with zero lift need because 1% of nothing allows no error.
  EXPECT_NEAR(Body(plane).Velocity().y, GetParam().lift * 0.02f, 2e-4f + GetParam().lift * 0.02f * 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Lift,
                         ::testing::Values(LiftCase{0, 0}, LiftCase{150, 22.5f}, LiftCase{299, 0.5960f},
                                           LiftCase{300, 0}, LiftCase{420, 0}),
                         [](const auto& entry) { return "At" + std::to_string(int(entry.param.speed)); });

TEST_F(Controller, DragGrowsWithSpeedAndTheAirBrakesTripleIt) {
  AeroplaneController& plane = Plane({0, 100, 0}, kIdentity, 0.1f, 0.05f);
  Body(plane).SetVelocity({0, 0, 100});
  plane.Move(0, 0, 0, 0, true);
  EXPECT_TRUE(plane.AirBrakes());
  EXPECT_NEAR(Body(plane).Drag(), 0.6f, 1e-5f) << "(0.1 + 100 × 0.001) × 3";
  EXPECT_NEAR(Body(plane).AngularDrag(), 5.0f, 1e-4f) << "0.05 × forward speed";
  // Drag is worked out afresh from the starting 0.1; building on the braked 0.6 would give 0.7
  // here.
  plane.Move(0, 0, 0, 0, false);
  EXPECT_NEAR(Body(plane).Drag(), 0.2f, 1e-5f) << "from the template's drag, not the last value";
}

// Move changes the velocity and the rotation itself here, so no physics step is run before reading
// them.
TEST_F(Controller, SideslipBleedsTowardTheNoseKeepingTheForwardSpeed) {
  AeroplaneController& plane = Plane({0, 100, 0});
  Body(plane).SetVelocity({10, 0, 50});
  plane.Move(0, 0.0001f, 0, 0, false);
  const float aero = 2500.0f / 2600.0f;  // cos² of the slip angle
  EXPECT_NEAR(plane.AeroFactor(), aero, 1e-5f);
  // Forward speed × rate × step, scaled by the aero factor, is about 0.0192, so the sideways 10
  // m/s drops to about 9.81. The blend aims at the nose direction times the forward speed, which
  // is why z stays at 50.
  const float factor = aero * 50 * 0.02f * 0.02f;
  const Vec3 v = Body(plane).Velocity();
  EXPECT_NEAR(v.x, 10 * (1 - factor), 1e-4f);
  EXPECT_NEAR(v.z, 50, 1e-4f);
  EXPECT_GT(plane.GetTransform().Forward().x, 0.0f) << "and the nose turns a little toward the travel";
}

// One control at full deflection and the angle it should increase. The lambdas capture nothing, so
// they convert to the plain function pointer.
struct TurnCase {
  const char* name;
  float roll, pitch, yaw;
  float (*measure)(const AeroplaneController&);  // should become positive
};

class ControlSense : public Controller, public ::testing::WithParamInterface<TurnCase> {};

// Positive roll rolls right, positive pitch pitches the nose down, positive yaw turns right.
TEST_P(ControlSense, FollowsTheWorldConventions) {
  AeroplaneController& plane = Plane({0, 100, 0}, kIdentity, 0, 0.05f);
  plane.m_RollEffect = plane.m_PitchEffect = plane.m_YawEffect = 0.01f;  // gentle on a 1 kg body
  const TurnCase& c = GetParam();
  for (int i = 0; i < 10; ++i) {
    // Putting the velocity back on the nose at 50 m/s before each step keeps sideslip and speed
    // loss out, so the turn comes from the control under test.
    Body(plane).SetVelocity(plane.GetTransform().Forward() * 50.0f);
    plane.Move(c.roll, c.pitch, c.yaw, 0, false);
    Steps(1);
  }
  // Roll and pitch angles are refreshed by Move, so without this call they would date from before
  // the last step. Its torque is not stepped and does not affect the result.
  plane.Move(c.roll, c.pitch, c.yaw, 0, false);
  EXPECT_GT(c.measure(plane), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Axes, ControlSense,
                         ::testing::Values(TurnCase{"Roll", 1, 0.0001f, 0, [](const AeroplaneController& p) {
                                             return p.RollAngle();
                                           }},
                                           TurnCase{"Pitch", 0.0001f, 1, 0, [](const AeroplaneController& p) {
                                             return p.PitchAngle();
                                           }},
                                           TurnCase{"Yaw", 0.0001f, 0.0001f, 1, [](const AeroplaneController& p) {
                                             // Heading measured from +z toward +x, so a right turn
                                             // is positive.
                                             const Vec3 nose = p.GetTransform().Forward();
                                             return std::atan2(nose.x, nose.z);
                                           }}),
                         [](const auto& entry) { return std::string(entry.param.name); });

TEST_F(Controller, AltitudeIsMeasuredFromTenMetresBelowThePivot) {
  Ground(0);
  // The ray starts at 25 − 10 = 15 m and meets the ground at 0, so the altitude reads 15.
  AeroplaneController& plane = Plane({0, 25, 0});
  plane.Move(0, 0, 0, 0, false);
  EXPECT_NEAR(plane.Altitude(), 15.0f, 1e-3f);

  // A thin runway above deep ground: 5 m above the runway the ray starts below it.
  Ground(-40, "Deep", {200, 2, 200}, 500);
  Ground(0, "Runway", {45, 1, 200}, 500);
  // The ray now starts at −5, under the runway (0 to −1) and also under the first ground slab (0
  // to −2), which reaches this far. It hits the deep ground at −40, 35 m further down.
  plane.GetTransform().SetPosition({500, 5, 0});
  plane.Move(0, 0, 0, 0, false);
  EXPECT_NEAR(plane.Altitude(), 35.0f, 1e-3f) << "the distance to the deep ground below the runway";

  // x = 3000 lies past the edge of the widest slab, which ends at 2000.
  plane.GetTransform().SetPosition({3000, 60, 0});  // nothing below
  plane.Move(0, 0, 0, 0, false);
  EXPECT_NEAR(plane.Altitude(), 35.0f, 1e-3f) << "keeps its last value";
}

TEST_F(Controller, WithoutItsBodyOnlyTheAnglesAndInputsAreWorkedOut) {
  // Built by hand because the Plane helper would add a Rigidbody.
  GameObject& o = world.CreateObject("Glider");
  o.GetTransform().SetRotation(Bank(0.25f));
  auto& plane = o.AddComponent<AeroplaneController>();
  Frames(1);
  plane.Move(0, 0.5f, 0, 1, false);
  EXPECT_NEAR(plane.RollAngle(), 0.25f, 1e-5f);
  EXPECT_NEAR(plane.RollInput(), -0.05f, 1e-5f);
  EXPECT_EQ(plane.Throttle(), 0.0f) << "the step stops before the throttle";
}

// Wheels are found through the root's children at any depth, so a collider on the root itself and
// one on an inactive object get no torque. The hierarchy, including the deactivation, has to be
// complete before the first frame, when the torque is set.
TEST_F(Controller, WheelsBelowTheRootsChildrenRollFreelyOnTheFirstFrame) {
  GameObject& root = world.CreateObject("Plane");
  root.AddComponent<Rigidbody>().SetUseGravity(false);
  auto& onRoot = root.AddComponent<WheelCollider>();
  GameObject& gear = world.CreateObject("Wheels", &root.GetTransform());
  GameObject& leg = world.CreateObject("Leg", &gear.GetTransform());
  auto& deep = leg.AddComponent<WheelCollider>();
  auto& direct = gear.AddComponent<WheelCollider>();
  GameObject& stowed = world.CreateObject("Stowed", &gear.GetTransform());
  auto& inactive = stowed.AddComponent<WheelCollider>();
  stowed.SetActive(false);
  root.AddComponent<AeroplaneController>();
  Frames(1);
  EXPECT_EQ(deep.MotorTorque(), AeroplaneController::kWheelMotorTorque);
  EXPECT_EQ(direct.MotorTorque(), AeroplaneController::kWheelMotorTorque);
  EXPECT_EQ(onRoot.MotorTorque(), 0.0f);
  EXPECT_EQ(inactive.MotorTorque(), 0.0f);
  EXPECT_EQ(AeroplaneController::myScript.Get(), root.GetComponent<AeroplaneController>()) << "the last one made";
}

}  // namespace
