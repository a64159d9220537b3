#include <gtest/gtest.h>

#include "platform/math/curve.h"
#include "platform/math/rotation.h"
#include "platform/math/scalar.h"

using namespace platform;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Two rotations are the same when they turn every axis alike (q and -q included).
void ExpectSameRotation(const Quat& a, const Quat& b) {
  ExpectNear(a * axis::Forward, b * axis::Forward);
  ExpectNear(a * axis::Up, b * axis::Up);
}

}  // namespace

TEST(Rotation, AxisConventionsOfTheWorld) {
  // Positive x pitches the nose down, positive y turns it right, positive z lowers the left wing.
  ExpectNear(Euler(90, 0, 0) * axis::Forward, {0, -1, 0});
  ExpectNear(Euler(0, 90, 0) * axis::Forward, {1, 0, 0});
  ExpectNear(Euler(0, 0, 90) * axis::Right, {0, 1, 0});
  // Cross products by the standard formula: right × up = forward.
  ExpectNear(glm::cross(axis::Right, axis::Up), axis::Forward);
  ExpectNear(glm::cross(axis::Up, axis::Forward), axis::Right);
}

TEST(Rotation, EulerAppliesZThenXThenY) {
  const Quat q = Euler(30, 40, 50);
  ExpectSameRotation(q, AngleAxis(40, axis::Up) * AngleAxis(30, axis::Right) * AngleAxis(50, axis::Forward));
}

TEST(Rotation, EulerRoundTripsIntoZeroTo360) {
  const Vec3 cases[] = {{0, 0, 0},     {10, 20, 30},   {-10, -20, -30}, {80, 170, 5},
                        {45, 359, 359}, {300, 10, 200}, {0, 270, 0},     {89.5f, 30, 10}};
  for (const Vec3 e : cases) {
    const Vec3 back = ToEuler(Euler(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
    ExpectSameRotation(Euler(back), Euler(e));
  }
  ExpectNear(ToEuler(Euler(-10, -20, -30)), {350, 340, 330}, 1e-3f);
}

TEST(Rotation, EulerStraightUpFoldsRollIntoHeading) {
  const Quat q = Euler(-90, 30, 20);
  ExpectSameRotation(Euler(ToEuler(q)), q);
  EXPECT_NEAR(ToEuler(q).x, 270, 1e-2f);
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUp) {
  const Vec3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0.5f, 1}, {-3, 2, -1}, {0.2f, -1, 0.1f}};
  for (const Vec3 d : dirs) {
    const Quat q = LookRotation(d, axis::Up);
    ExpectNear(q * axis::Forward, glm::normalize(d));
    EXPECT_GE((q * axis::Up).y, 0.0f);             // up stays on the up side
    EXPECT_NEAR(glm::dot(q * axis::Right, axis::Up), 0.0f, 1e-5f);  // no bank
  }
  // Forward parallel to up: still faces forward; zero forward: identity.
  ExpectNear(LookRotation({0, 1, 0}, axis::Up) * axis::Forward, {0, 1, 0});
  ExpectSameRotation(LookRotation({0, 0, 0}), kIdentity);
  // A rotation rebuilt from its own axes is itself.
  const Quat q = Euler(20, 130, 40);
  ExpectSameRotation(LookRotation(q * axis::Forward, q * axis::Up), q);
}

TEST(Rotation, InterpolationTakesTheShortWay) {
  const Quat a = Euler(0, 10, 0), b = Euler(0, 350, 0);
  ExpectSameRotation(Slerp(a, b, 0.5f), kIdentity);
  ExpectSameRotation(Nlerp(a, -b, 0.5f), kIdentity);
  ExpectSameRotation(Slerp(a, b, 2.0f), b);  // t clamps
  EXPECT_NEAR(Angle(a, b), 20.0f, 1e-3f);
  ExpectSameRotation(RotateTowards(a, b, 5.0f), Euler(0, 5, 0));
}

TEST(Rotation, VectorAnglesAndSlerp) {
  EXPECT_NEAR(Angle(Vec3{1, 0, 0}, Vec3{0, 1, 0}), 90.0f, 1e-4f);
  EXPECT_EQ(Angle(Vec3{0, 0, 0}, Vec3{0, 1, 0}), 0.0f);
  EXPECT_NEAR(SignedAngle({0, 0, 1}, {1, 0, 0}, axis::Up), 90.0f, 1e-4f);
  ExpectNear(Slerp(Vec3{1, 0, 0}, Vec3{0, 0, 2}, 0.5f), Vec3{0.7071f, 0, 0.7071f} * 1.5f);
  ExpectNear(FromToRotation({0, 0, 1}, {0, 0, -1}) * Vec3{0, 0, 1}, {0, 0, -1});
}

TEST(Curve, EvaluatesBetweenAndClampsOutside) {
  const Curve line = Curve::Linear(0, 0, 10, 20);
  EXPECT_FLOAT_EQ(line.Evaluate(5), 10);
  EXPECT_FLOAT_EQ(line.Evaluate(-3), 0);
  EXPECT_FLOAT_EQ(line.Evaluate(30), 20);
  const Curve smooth = Curve::Smooth({{0, 0}, {1, 1}, {2, 0}});
  EXPECT_FLOAT_EQ(smooth.Evaluate(1), 1);
  EXPECT_GT(smooth.Evaluate(0.5f), 0.4f);
  EXPECT_EQ(Curve().Evaluate(3), 0.0f);
}
