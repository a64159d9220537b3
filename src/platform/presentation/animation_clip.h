#pragma once
// AnimationClip: keyframed changes of parts of an object over time, used by Animator states and
// by Animation. Read from content/animations/<name>.json:
//
//   {"length": 0.8,                      seconds (defaults to the last key's time)
//    "curves": [
//      {"path": "LeftLeg",               child part by name or path ("Strut/Wheel"); "" the object itself
//       "property": "rotation",          "position", "rotation" (local Euler degrees, each angle
//                                        interpolated on its own, so turns past 180° work),
//                                        "scale" ([x, y, z] or one number) or "active" (true/false)
//       "interpolation": "smooth",       "linear" (default), "smooth" (eases in and out of
//                                        every key) or "step"; "active" always steps
//       "keys": [[0, [0, 0, 0]], [0.8, [0, 0, -85]]]}   [seconds, value], in time order
//    ]}
#include <string>
#include <vector>

#include "platform/core/json.h"
#include "platform/math/types.h"

namespace platform {

enum class AnimatedProperty { Position, Rotation, Scale, Active };
enum class KeyInterpolation { Linear, Smooth, Step };

struct AnimationKey {
  float time = 0;          // seconds
  Vec3 value{0, 0, 0};     // position, Euler degrees, scale; active: x ≥ 0.5
};

struct AnimationCurve {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  KeyInterpolation interpolation = KeyInterpolation::Linear;
  std::vector<AnimationKey> keys;

  /// The value at `seconds`, held at the first and last keys outside them.
  Vec3 Evaluate(float seconds) const;
};

struct AnimationClip {
  std::string name;
  float length = 0;  // seconds
  std::vector<AnimationCurve> curves;
};

/// Reads a clip document; problems are added as "<pointer>: what is wrong" and make the clip unusable.
AnimationClip ParseAnimationClip(const Json& document, const std::string& name, std::vector<std::string>& problems);

}  // namespace platform
