/*
 * Pins down the easing curves by their values: exact ends for all of them, known points for many,
 * and the range covered by those that overshoot. The loops turn the integers from 0 to kEaseCount
 * - 1 into Ease values, so the enumerators must be numbered without gaps. Names are checked
 * through ParseEase and through the codec used for content fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/codec.h"
#include "platform/tween/ease.h"
#include "platform/tween/register.h"
#include "platform/tween/tween_def.h"

using namespace platform;

namespace {

TEST(Ease, EveryCurveStartsAndEndsExactlyAndIsContinuousThere) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = Ease(i);
    SCOPED_TRACE(std::string(EaseName(ease)));
    // Exact on purpose: the usual exponential formula gives 2^-10, about 0.001, at 0, so such a
    // curve needs its ends treated separately.
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);  // outside 0 … 1 the fraction is clamped
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    // A circular ease-out has already reached about 0.014 here, the root of 0.0002, which sets the
    // size of the tolerance.
    EXPECT_NEAR(EvaluateEase(ease, 1e-4f), 0.0f, 0.02f);  // the circular curves are steep there
    EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-4f), 1.0f, 0.02f);
  }
}

TEST(Ease, CurvesHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  } const cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::EaseInQuad, 0.5f, 0.25f},
      {Ease::EaseOutQuad, 0.5f, 0.75f},    {Ease::EaseInOutQuad, 0.25f, 0.125f},
      {Ease::EaseInCubic, 0.5f, 0.125f},   {Ease::EaseOutCubic, 0.5f, 0.875f},
      {Ease::EaseInOutCubic, 0.75f, 0.9375f}, {Ease::EaseInQuart, 0.5f, 0.0625f},
      {Ease::EaseInSine, 0.5f, 1.0f - std::sqrt(0.5f)}, {Ease::EaseOutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::EaseInOutSine, 0.5f, 0.5f},   {Ease::EaseOutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::EaseInExpo, 0.5f, 1.0f / 32.0f}, {Ease::EaseInOutExpo, 0.5f, 0.5f},
      {Ease::EaseOutCirc, 0.5f, std::sqrt(0.75f)}, {Ease::EaseOutBounce, 0.5f, 0.765625f},
      {Ease::EaseInBounce, 0.5f, 0.234375f}, {Ease::EaseInOutBounce, 0.5f, 0.5f},
  };
  // An in curve is its out partner turned round, in(t) = 1 - out(1 - t): the bounce pair gives 1 -
  // 0.765625 = 0.234375 at 0.5. An in-out curve runs both at half size, so quad at 0.25 is 0.25 /
  // 2 = 0.125.
  for (const Case& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;

  // Overshooting curves: the largest and smallest value over the way.
  auto extremes = [](Ease ease) {
    // Starting both at 0 means that lo falls below 0 only if the curve does. The 1001 points
    // include both ends.
    float lo = 0, hi = 0;
    for (int i = 0; i <= 1000; ++i) {
      const float v = EvaluateEase(ease, float(i) / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_LT(extremes(Ease::EaseInBack).first, -0.05f);  // pulls back before moving
  EXPECT_GT(extremes(Ease::EaseOutBack).second, 1.05f);
  EXPECT_GT(extremes(Ease::EaseOutElastic).second, 1.2f);
  EXPECT_LT(extremes(Ease::EaseInElastic).first, -0.2f);
  const auto [springLow, springHigh] = extremes(Ease::Spring);
  EXPECT_GT(springHigh, 1.1f);  // overshoots …
  EXPECT_LT(springHigh, 1.25f);
  EXPECT_GE(springLow, 0.0f);
  EXPECT_NEAR(EvaluateEase(Ease::Spring, 0.9f), 1.0f, 0.01f);  // … and has settled near the end
  for (Ease monotone : {Ease::Linear, Ease::EaseOutSine, Ease::EaseInOutCubic, Ease::EaseOutExpo}) {
    const auto [lo, hi] = extremes(monotone);
    // Extremes of exactly 0 and 1 mean that none of the sampled values leaves the range between
    // the ends.
    EXPECT_EQ(lo, 0.0f);
    EXPECT_EQ(hi, 1.0f);
  }
}

TEST(Ease, NamesRoundTripInAnyCase) {
  for (int i = 0; i < kEaseCount; ++i) {
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(ParseEase(EaseName(Ease(i)), parsed));
    EXPECT_EQ(parsed, Ease(i));
  }
  Ease e = Ease::Linear;
  EXPECT_TRUE(ParseEase("EaseOutSine", e));
  EXPECT_EQ(e, Ease::EaseOutSine);
  EXPECT_TRUE(ParseEase("SPRING", e));
  EXPECT_EQ(e, Ease::Spring);
  EXPECT_FALSE(ParseEase("easeOutSin", e));
  EXPECT_FALSE(ParseEase("", e));
  EXPECT_EQ(e, Ease::Spring);  // untouched by a failed parse

  // Content fields of these types take the same names.
  RegisterTweenTypes();
  // Check returns an empty string for an accepted name and a message otherwise.
  EXPECT_EQ(Codec<Ease>::Check("easeInBack"), "");
  EXPECT_NE(Codec<Ease>::Check("easeInBak"), "");
  EXPECT_EQ(Codec<LoopType>::Check("pingPong"), "");
}

}  // namespace
