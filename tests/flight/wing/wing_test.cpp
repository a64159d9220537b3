// Wings and aerofoils: the planform cut into sections, the airflow each section sees, the signed
// angle of attack, and the lift, drag and moment it applies at its quarter chord.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/sphere_collider.h"
#include "wing_rig.h"

using namespace platform;
using namespace testing_support;

namespace {

// A name of its own: the shared fixture testing_support::WingTest must stay the one other test
// files of this program see (they share compile batches).
class WingSectionTest : public WingRigTest {};

float Pressure(float speed, float area) { return 0.5f * kRho * speed * speed * area; }

TEST_F(WingSectionTest, ARectangleIsCutIntoEqualSectionsAndTheAreaIsTheirSum) {
  game::Wing& wing = Rig({0, 0, 0}, kIdentity, {10, 0.2f, 2});
  EXPECT_FLOAT_EQ(wing.WingArea, 20.0f);
  EXPECT_FLOAT_EQ(game::Wing::CalculateArea({0, 0, 1}, {1, 0, 1}, {1, 0, -1}, {0, 0, -1}), 2.0f);
  // A flat plate at 10°: the lift of the sections adds up to the whole area's, centred on it.
  const Load load = Measure(FlowFromBelow(10, 30));
  const float lift = Pressure(30, 20) * 2 * kPi * 10 * kDegToRad;
  EXPECT_NEAR(glm::dot(load.force, Vec3(0, 1, 0)), lift * std::cos(10 * kDegToRad) +
                                                       Pressure(30, 20) * 0.045f * std::sin(10 * kDegToRad),
              lift * 1e-3f);
  EXPECT_NEAR(load.torque.z, 0, lift * 1e-4f) << "no roll: the lift is centred";
}

TEST_F(WingSectionTest, ATaperedWingsSectionsShrinkTowardTheTipAndAddUpToTheTrapezoid) {
  // Root at the centre of mass, tip 10 m out with half the 2 m root chord: 15 m².
  game::Wing& wing = Rig({5, 0, 0}, kIdentity, {10, 0.2f, 2});
  wing.WingTipWidthZeroToOne = 0.5f;
  const Load load = Measure(FlowFromBelow(8, 30));
  EXPECT_FLOAT_EQ(wing.WingArea, 15.0f);
  EXPECT_FLOAT_EQ(glm::distance(wing.WingTipLeadingEdge, wing.WingTipTrailingEdge), 1.0f);
  const float lift = Pressure(30, 15) * 2 * kPi * 8 * kDegToRad;
  const Vec3 liftDirection = glm::normalize(glm::cross(Vec3(1, 0, 0), -FlowFromBelow(8, 1)));
  EXPECT_NEAR(glm::dot(load.force, liftDirection), lift, lift * 1e-3f) << "the sections add up to 15 m²";
  // The lift of sections shrinking linearly acts at the trapezoid's centroid, b/3 × (1 + 2λ)/(1 + λ)
  // from the root (4.44 m), not at mid-span as equal sections would.
  const float rollArm = load.torque.z / glm::dot(load.force, Vec3(0, 1, 0));
  EXPECT_NEAR(rollArm, 10.0f / 3 * 2 / 1.5f, 0.03f);
}

TEST_F(WingSectionTest, TheAngleOfAttackIsSignedByTheLiftSideEvenOnAMirroredWing) {
  struct Case {
    float spanScale, flowFromBelow, expectedAoA;
  };
  const Case cases[] = {{10, 10, 10}, {10, -10, -10}, {-10, 10, 10}, {-10, -10, -10}, {10, 0, 0}};
  for (const Case& c : cases) {
    game::Wing& wing = Rig({0, 0, 0}, kIdentity, {c.spanScale, 0.2f, 2});
    const Vec3 velocity = FlowFromBelow(c.flowFromBelow, 30);
    const Load load = Measure(velocity);
    EXPECT_NEAR(wing.AngleOfAttack, c.expectedAoA, 1e-3f) << "span " << c.spanScale << ", flow " << c.flowFromBelow;
    const float lift = glm::dot(load.force, glm::normalize(glm::cross(Vec3(1, 0, 0), -velocity)));
    const float drag = -glm::dot(load.force, glm::normalize(velocity));
    EXPECT_NEAR(lift, Pressure(30, 20) * 2 * kPi * c.expectedAoA * kDegToRad, 5.0f) << "up at a positive angle";
    EXPECT_NEAR(drag, Pressure(30, 20) * 0.045f, 1.0f) << "along the airflow, the flat plate's";
    world.DestroyImmediate(*root);
  }
}

TEST_F(WingSectionTest, SpanwiseAirflowIsIgnored) {
  game::Wing& wing = Rig();
  const Load load = Measure({30, 0, 0});
  EXPECT_EQ(load.force, Vec3(0));
  EXPECT_EQ(load.torque, Vec3(0));
  EXPECT_FLOAT_EQ(wing.AngleOfAttack, 90) << "no airflow across the chord";
}

TEST_F(WingSectionTest, ASpinningWingSeesTheAirflowOfItsRotationUnlessTheAircraftDampsItAway) {
  // Root at the centre of mass, the wing reaching 10 m to the right, rolling at 2 rad/s: the
  // section at x meets air coming down at 2x m/s. With no lift and a drag coefficient of 1 each
  // section is pushed down by ½ρ(2x)² × its 2 m², which brakes the roll.
  game::Wing& wing = Rig({5, 0, 0});
  wing.Aerofoil = &ConstantAerofoil(0, 1, 0);
  const Load load = Measure({0, 0, 0}, {0, 0, 2});
  float expected = 0;
  for (int i = 0; i < 10; ++i) {
    const float x = i + 0.5f;
    expected -= x * Pressure(2 * x, 2);
  }
  EXPECT_NEAR(load.torque.z, expected, std::fabs(expected) * 1e-3f);
  EXPECT_NEAR(wing.AngleOfAttack, -90, 1e-3f) << "the tip meets air from above";

  auto& aircraft = root->AddComponent<game::Aircraft>();
  aircraft.RollwiseDamping = 0;
  wing.ParentAircraft = &aircraft;
  const Load damped = Measure({0, 0, 0}, {0, 0, 2});
  EXPECT_EQ(damped.force, Vec3(0));
  EXPECT_EQ(damped.torque, Vec3(0));
}

TEST_F(WingSectionTest, TheLiftActsAtTheQuarterChordAndTheMomentFollowsTheLiftsSign) {
  // A 10 m × 2 m wing centred on the centre of mass: the quarter chord lies 0.5 m ahead of it.
  game::Wing& wing = Rig();
  const float q = Pressure(40, 20), chord = 2;
  struct Case {
    float cl, cm, liftLine;
    float expectedPitchTorque;  // N·m about +x (nose down)
  };
  const Case cases[] = {
      {0.5f, 0, 0.75f, -0.5f * q * 0.5f},                          // lift ahead of the centre: nose up
      {0.5f, 0, 0.5f, 0},                                          // lift line at mid-chord: none
      {0.5f, -0.1f, 0.75f, -0.5f * q * 0.5f + 0.1f * q * chord},   // a nose-down moment at positive lift
      {-0.5f, -0.1f, 0.75f, 0.5f * q * 0.5f - 0.1f * q * chord},   // its axis turns with the lift
      {0, -0.1f, 0.75f, 0},                                        // no lift, no moment
  };
  for (const Case& c : cases) {
    wing.Aerofoil = &ConstantAerofoil(c.cl, 0, c.cm);
    wing.LiftLineChordPosition = c.liftLine;
    const Load load = Measure({0, 0, 40});
    EXPECT_NEAR(load.force.y, c.cl * q, 1.0f);
    EXPECT_NEAR(load.torque.x, c.expectedPitchTorque, 2.0f) << "cl " << c.cl << ", cm " << c.cm << ", line " << c.liftLine;
    EXPECT_NEAR(load.torque.y, 0, 1.0f);
    EXPECT_NEAR(load.torque.z, 0, 1.0f);
  }
}

TEST_F(WingSectionTest, TheAerofoilsCurvesGiveTheCoefficients) {
  game::Wing& wing = Rig();
  auto& aerofoil = ConstantAerofoil(0, 0, 0);
  aerofoil.CL = Curve::Linear(-20, -2, 20, 2);  // 0.1 a degree
  aerofoil.CD = Curve::Linear(-20, 0.2f, 20, 0.2f);
  wing.Aerofoil = &aerofoil;
  const Load load = Measure(FlowFromBelow(5, 30));
  const Vec3 liftDirection = glm::normalize(glm::cross(Vec3(1, 0, 0), -FlowFromBelow(5, 1)));
  EXPECT_NEAR(glm::dot(load.force, liftDirection), Pressure(30, 20) * 0.5f, 2.0f);
  EXPECT_NEAR(-glm::dot(load.force, glm::normalize(FlowFromBelow(5, 1))), Pressure(30, 20) * 0.2f, 2.0f);
}

TEST_F(WingSectionTest, AWingWithoutARootBodyOrWithTheWrongColliderSaysSo) {
  GameObject& loose = world.CreateObject("Loose");
  loose.AddComponent<SphereCollider>();
  loose.AddComponent<game::Wing>().SectionCount = 0;
  Frames(2);
  const Log& log = world.GetLog();
  EXPECT_TRUE(log.Contains("Wing on \"Loose\": no Rigidbody at the root of its tree (\"Loose\"); the wing cannot act"));
  EXPECT_TRUE(log.Contains("Wing on \"Loose\": its object carries a SphereCollider; a wing's collider must be a BoxCollider"));
  EXPECT_TRUE(log.Contains("Wing on \"Loose\": SectionCount is 0; it needs at least one section to act"));
}

}  // namespace
