#pragma once
// Scalar helpers: clamps, interpolation, angles and critically damped smoothing.
#include <algorithm>
#include <cmath>

namespace platform {

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;
inline constexpr float kPi = 3.14159265358979323846f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

/// Linear interpolation with t clamped to 0 … 1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

/// Where v lies between a (0) and b (1), clamped to 0 … 1; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) {
  return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}

/// Shortest signed difference from angle `from` to `to`, in degrees, in −180 … 180.
inline float DeltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d < 0) d += 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return d;
}

/// Interpolates between two angles in degrees along the shorter way; t clamped to 0 … 1.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

/// Moves `current` toward `target` by at most `maxDelta`.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

/// Critically damped smoothing of `current` toward `target`. `rate` is the smoothing's rate of
/// change, kept by the caller between steps; `smoothTime` and `dt` are in seconds. The result
/// does not pass the target.
inline float SmoothDamp(float current, float target, float& rate, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (rate + omega * change) * dt;
  rate = (rate - omega * temp) * e;
  float result = target + (change + temp) * e;
  if ((target - current > 0.0f) == (result > target)) {  // passed the target: stop on it
    result = target;
    rate = dt > 0 ? (result - target) / dt : 0.0f;
  }
  return result;
}

}  // namespace platform
