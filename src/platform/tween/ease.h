#pragma once
// Easing curves: how a tween's fraction of time (0 … 1) maps to its fraction of the way. Every
// curve gives exactly 0 at 0 and exactly 1 at 1; back, elastic and spring pass beyond 0 … 1 in
// between. Names are written as content and code name them ("easeOutSine"), compared without
// regard to case.
#include <string_view>

namespace platform {

enum class Ease {
  Linear,
  Spring,  // overshoots by about 15 %, swings back and settles
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  EaseInBack, EaseOutBack, EaseInOutBack,           // pull back before moving / overshoot at the end
  EaseInElastic, EaseOutElastic, EaseInOutElastic,  // wobble around the start / the end
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
};
inline constexpr int kEaseCount = int(Ease::EaseInOutBounce) + 1;

/// The eased fraction of the way at fraction of time `t`, which is clamped to 0 … 1.
float EvaluateEase(Ease ease, float t);

/// The ease's name, e.g. "easeOutSine", "linear", "spring".
std::string_view EaseName(Ease ease);

/// Finds an ease by name (any case); false when there is none of that name.
bool ParseEase(std::string_view name, Ease& ease);

/// Compares names of eases, loop types and tween arguments: ASCII letters in any case.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace platform
