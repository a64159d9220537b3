#pragma once
// Keyframed curve: values over a key (time, angle, speed …) with cubic Hermite segments.
#include <utility>
#include <vector>

namespace platform {

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);

  /// A straight line through (t0, v0) and (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// Straight segments through (time, value) points, in the order of their times.
  static Curve Linear(const std::vector<std::pair<float, float>>& points);
  /// Keys whose tangents follow the neighbouring points (Catmull-Rom style), from (time, value).
  static Curve Smooth(const std::vector<std::pair<float, float>>& points);

  /// The value at `t`; clamped to the first and last key outside their range; 0 with no keys.
  float Evaluate(float t) const;

  const std::vector<CurveKey>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }

 private:
  std::vector<CurveKey> keys_;  // sorted by time
};

}  // namespace platform
