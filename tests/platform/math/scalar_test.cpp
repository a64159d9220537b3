/*
 * Checks scalar helpers for angles, ranges and smoothing against hand-worked values, including
 * edge cases where wrapping, clamping or an empty range decides the result.
 */
#include <gtest/gtest.h>

#include "platform/math/scalar.h"

using namespace platform;

TEST(Scalar, DeltaAngleIsShortestSigned) {
  struct Case { float from, to, expected; };
  // From 350 to 10 is +20 through zero, and a half turn from 0 counts as +180.
  for (const Case c : {Case{10, 20, 10}, Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180},
                       Case{-170, 170, -20}, Case{720, 30, 30}}) {
    EXPECT_NEAR(DeltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " → " << c.to;
  }
}

TEST(Scalar, InverseLerpClampsAndHandlesReversedRange) {
  EXPECT_FLOAT_EQ(InverseLerp(0, 10, 5), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(0, 10, 15), 1.0f);
  // 78.75 lies 11.25 of the 22.5 degrees down from 90.
  EXPECT_FLOAT_EQ(InverseLerp(90, 67.5f, 78.75f), 0.5f);  // the chase camera's spin limit
  EXPECT_FLOAT_EQ(InverseLerp(300, 0, 0), 1.0f);
  // An empty range gives 0 instead of dividing by zero.
  EXPECT_FLOAT_EQ(InverseLerp(3, 3, 3), 0.0f);
  EXPECT_FLOAT_EQ(Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 10);
}

TEST(Scalar, SmoothDampConvergesWithoutOvershoot) {
  float value = 0, rate = 0;
  float previous = 0;
  for (int i = 0; i < 200; ++i) {
    // rate carries the speed from one step to the next.
    value = SmoothDamp(value, 1.0f, rate, 1.0f, 0.02f);
    EXPECT_LE(value, 1.0f);
    EXPECT_GE(value, previous);
    previous = value;
  }
  EXPECT_NEAR(value, 1.0f, 0.01f);
  // One step of the documented formula from rest: ω = 2, x = 0.04.
  rate = 0;
  // e is about 0.9608, so the step ends near 0.00075.
  const float x = 0.04f, e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  EXPECT_NEAR(SmoothDamp(0, 1, rate, 1.0f, 0.02f), 1 + (-1 - 0.04f) * e, 1e-6f);
}
