/*
 * Turns a fraction of time into a fraction of the way and translates eases to and from their
 * names. EvaluateEase settles both ends itself and hands what lies strictly between 0 and 1 to
 * Evaluate, which picks one closed formula per curve. The power and bounce families share small
 * helpers, and the "in" and "in-out" bounces are built from the "out" one. EaseName and ParseEase
 * read the same name table in opposite directions. Nothing here keeps state between calls.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/math/scalar.h"

namespace platform {

namespace {

// Indexed by the value of Ease, so the order must match the enum exactly. Too many names fail to
// compile, but too few leave empty entries at the end.
constexpr std::string_view kNames[kEaseCount] = {
    "linear",        "spring",         "easeInQuad",     "easeOutQuad",      "easeInOutQuad",
    "easeInCubic",   "easeOutCubic",   "easeInOutCubic", "easeInQuart",      "easeOutQuart",
    "easeInOutQuart", "easeInQuint",   "easeOutQuint",   "easeInOutQuint",   "easeInSine",
    "easeOutSine",   "easeInOutSine",  "easeInExpo",     "easeOutExpo",      "easeInOutExpo",
    "easeInCirc",    "easeOutCirc",    "easeInOutCirc",  "easeInBack",       "easeOutBack",
    "easeInOutBack", "easeInElastic",  "easeOutElastic", "easeInOutElastic", "easeInBounce",
    "easeOutBounce", "easeInOutBounce",
};

float InPower(float t, int power) { return std::pow(t, float(power)); }
float OutPower(float t, int power) { return 1.0f - std::pow(1.0f - t, float(power)); }
// Two halves that meet at 0.5. For power 2 at t = 0.5 the first gives 2 * 0.25 = 0.5 and the
// second 1 - 1 * 0.5 = 0.5; the factor 2^(power - 1) is what makes them join.
float InOutPower(float t, int power) {
  return t < 0.5f ? std::pow(2.0f, float(power - 1)) * std::pow(t, float(power))
                  : 1.0f - std::pow(2.0f - 2.0f * t, float(power)) * 0.5f;
}

// Four parabolas, each touching 1 where it meets the next. As n is d squared, the first reaches 1
// at t = 1/d. Each later one shifts t to its own lowest point and adds that height: the second
// spans 0.5/d either side of 1.5/d, so its ends are 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Back: an overshoot of about 10 % of the way.
constexpr float kBack = 1.70158f;
// About 2.595. The in-out curve halves the height of each part, so it needs a larger constant to
// keep the same overshoot: its lowest point, near t = 0.24, is about -0.1.
constexpr float kBackInOut = kBack * 1.525f;
// Elastic: three wobbles, the amplitude halving every tenth of the time.
constexpr float kElastic = 2.0f * kPi / 3.0f;
// One wobble lasts 4.5 units of 20t, or 0.225 of the time. The shift of 11.125 puts the sine at -1
// when t = 0.5, so both halves meet at 0.5.
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Expects t strictly between 0 and 1: some curves miss the exact ends, and the circular ones would
// take the root of a negative number beyond them.
float Evaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::Spring:
      // A cosine whose swings speed up, damped by (1 − t)³ so that it settles exactly on 1.
      return 1.0f - std::pow(1.0f - t, 3.0f) * std::cos(kPi * t * (0.5f + 3.5f * t));
    case Ease::EaseInQuad: return InPower(t, 2);
    case Ease::EaseOutQuad: return OutPower(t, 2);
    case Ease::EaseInOutQuad: return InOutPower(t, 2);
    case Ease::EaseInCubic: return InPower(t, 3);
    case Ease::EaseOutCubic: return OutPower(t, 3);
    case Ease::EaseInOutCubic: return InOutPower(t, 3);
    case Ease::EaseInQuart: return InPower(t, 4);
    case Ease::EaseOutQuart: return OutPower(t, 4);
    case Ease::EaseInOutQuart: return InOutPower(t, 4);
    case Ease::EaseInQuint: return InPower(t, 5);
    case Ease::EaseOutQuint: return OutPower(t, 5);
    case Ease::EaseInOutQuint: return InOutPower(t, 5);
    case Ease::EaseInSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::EaseOutSine: return std::sin(t * kPi * 0.5f);
    case Ease::EaseInOutSine: return 0.5f - 0.5f * std::cos(kPi * t);
    case Ease::EaseInExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::EaseOutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::EaseInOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) * 0.5f : 1.0f - std::pow(2.0f, 10.0f - 20.0f * t) * 0.5f;
    case Ease::EaseInCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::EaseOutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::EaseInOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                      : (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f) * 0.5f;
    case Ease::EaseInBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
    // EaseInBack mirrored in time and way; u runs from -1 to 0, so the extra terms vanish at the
    // end.
    case Ease::EaseOutBack: {
      const float u = t - 1.0f;
      return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
    }
    case Ease::EaseInOutBack: {
      const float u = 2.0f * t;
      return t < 0.5f ? u * u * ((kBackInOut + 1.0f) * u - kBackInOut) * 0.5f
                      : ((u - 2.0f) * (u - 2.0f) * ((kBackInOut + 1.0f) * (u - 2.0f) + kBackInOut) + 2.0f) * 0.5f;
    }
    case Ease::EaseInElastic:
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
    case Ease::EaseOutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
    case Ease::EaseInOutElastic:
      return t < 0.5f ? -std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f
                      : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) * 0.5f +
                            1.0f;
    // The out-bounce run backwards and upside down, so the small hops come first.
    case Ease::EaseInBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::EaseOutBounce: return OutBounce(t);
    case Ease::EaseInOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
  }
  // Reached only by a value outside the enum, which then moves linearly, in line with the name
  // EaseName gives it.
  return t;
}

}  // namespace

// A NaN fails the negated comparison below and so yields 0 instead of spreading into the result.
float EvaluateEase(Ease ease, float t) {
  // The ends are exact for every curve (the exponential ones only approach them).
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return Evaluate(ease, t);
}

// The view points into the static table or at a literal, so it stays valid for the whole run.
std::string_view EaseName(Ease ease) {
  const int i = int(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : std::string_view("linear");
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Folds only A to Z, independent of the locale; other bytes must match exactly.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// Leaves `ease` untouched when nothing matches, so a caller can preset a default and keep it.
bool ParseEase(std::string_view name, Ease& ease) {
  for (int i = 0; i < kEaseCount; ++i)
    if (SameNameIgnoringCase(name, kNames[i])) {
      ease = Ease(i);
      return true;
    }
  return false;
}

}  // namespace platform
