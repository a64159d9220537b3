/*
 * Builds, converts and blends quaternions from angles in degrees, with matching helpers for plain
 * vectors. Directions are measured before they are divided by their length, so near-zero input
 * falls back to the identity, a zero vector or a linear blend instead of NaN. The functions share
 * no state but lean on each other: LookRotation hands its degenerate case to FromToRotation, and
 * RotateTowards measures with Angle, then steps with Slerp.
 */
#include "platform/math/rotation.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "platform/math/scalar.h"

namespace platform {
namespace {

float Wrap360(float degrees) {
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  // A tiny negative such as -0.000001 rounds to exactly 360 in the addition above, so this second
  // step keeps the result below 360.
  if (degrees >= 360.0f) degrees -= 360.0f;
  return degrees;
}

Vec3 AnyPerpendicular(Vec3 v) {
  // Crossing with a nearly parallel axis would leave almost nothing to normalise, so a unit v
  // close to x uses Up instead.
  const Vec3 other = std::fabs(v.x) < 0.9f ? axis::Right : axis::Up;
  return glm::normalize(glm::cross(v, other));
}

}  // namespace

Quat AngleAxis(float degrees, Vec3 axisDir) {
  const float len = glm::length(axisDir);
  if (len < 1e-9f) return kIdentity;
  return glm::angleAxis(degrees * kDegToRad, axisDir / len);
}

Quat Euler(Vec3 degrees) {
  const Quat qx = glm::angleAxis(degrees.x * kDegToRad, axis::Right);
  const Quat qy = glm::angleAxis(degrees.y * kDegToRad, axis::Up);
  const Quat qz = glm::angleAxis(degrees.z * kDegToRad, axis::Forward);
  // ToEuler's matrix terms rely on this product order, so the two must change together.
  return qy * qx * qz;
}

Vec3 ToEuler(const Quat& q) {
  // R = Ry · Rx · Rz gives m12 = −sin x, m02 = sin y cos x, m22 = cos y cos x,
  // m10 = cos x sin z, m11 = cos x cos z (row, column; glm stores [column][row]).
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // Rounding can push the sine just past 1, where asin would return NaN.
  const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {  // pitched straight up or down: fold the roll into the heading
    z = 0.0f;
    // Only the difference or sum of heading and roll survives here: Euler(90, 50, 20) reads back
    // as about (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quat LookRotation(Vec3 forward, Vec3 up) {
  const float len = glm::length(forward);
  if (len < 1e-9f) return kIdentity;
  const Vec3 f = forward / len;
  Vec3 r = glm::cross(up, f);
  // The cross product vanishes when up is parallel to f or zero, leaving no right axis to build
  // on.
  if (glm::length(r) < 1e-6f) return FromToRotation(axis::Forward, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = Normalized(from), b = Normalized(to);
  if (a == Vec3{} || b == Vec3{}) return kIdentity;
  const float d = glm::dot(a, b);
  // Opposite directions define no single turning axis, so a half turn about a perpendicular one is
  // used.
  if (d < -0.999999f) return glm::angleAxis(kPi, AnyPerpendicular(a));
  return glm::rotation(a, b);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Quat Nlerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  // q and -q are the same rotation; flipping the sign picks the shorter arc.
  const Quat target = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quat{a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t,
                             a.y + (target.y - a.y) * t, a.z + (target.z - a.z) * t});
}

float Angle(const Quat& a, const Quat& b) {
  // The dot product is the cosine of half the angle, hence the doubling below: 0.7071 gives 45,
  // then 90 degrees.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 0.9999999f ? 0.0f : std::acos(d) * 2.0f * kRadToDeg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle <= 0.0f) return to;
  // With 90 degrees to go and 30 allowed, t is 1/3; a negative limit is clamped to 0 by Slerp and
  // stays at `from`.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Angle(Vec3 a, Vec3 b) {
  const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float SignedAngle(Vec3 a, Vec3 b, Vec3 axisDir) {
  const float unsignedAngle = Angle(a, b);
  // Parallel or opposite vectors have a zero cross product and so keep the positive sign.
  return glm::dot(axisDir, glm::cross(a, b)) < 0 ? -unsignedAngle : unsignedAngle;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-9f || lb < 1e-9f) return Lerp(a, b, t);
  const Vec3 na = a / la, nb = b / lb;
  const float d = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
  const float angle = std::acos(d);
  if (angle < 1e-6f) return Lerp(a, b, t);
  Vec3 axisDir = glm::cross(na, nb);
  axisDir = glm::length(axisDir) < 1e-6f ? AnyPerpendicular(na) : glm::normalize(axisDir);
  const Vec3 dir = glm::angleAxis(angle * t, axisDir) * na;
  // Direction and length blend separately: lengths 2 and 4 give 3 at t = 0.5.
  return dir * (la + (lb - la) * t);
}

Vec3 Normalized(Vec3 v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3{};
}

Vec3 ClampLength(Vec3 v, float maxLength) {
  const float len = glm::length(v);
  return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  // The zero test matters when maxDistance is negative, since the first test then fails and d /
  // len would divide by zero.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

}  // namespace platform
