#pragma once
// Rotations in the world's conventions (see types.h): Euler angles, look rotations and
// interpolation of quaternions and directions.
#include "platform/math/types.h"

namespace platform {

/// Rotation of `degrees` about `axis` (any length > 0).
Quat AngleAxis(float degrees, Vec3 axis);

/// Rotation from Euler angles in degrees, applied z first, then x, then y (q = Ry · Rx · Rz).
Quat Euler(Vec3 degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }

/// Euler angles in degrees of a rotation, each in 0 … 360, such that Euler(result) == q.
Vec3 ToEuler(const Quat& q);

/// Rotation whose forward (z) axis points along `forward` and whose up (y) axis lies as close to
/// `up` as possible. A zero forward gives the identity; a forward parallel to up keeps the
/// forward and picks a perpendicular up.
Quat LookRotation(Vec3 forward, Vec3 up = axis::Up);

/// Rotation that turns direction `from` onto direction `to`.
Quat FromToRotation(Vec3 from, Vec3 to);

/// Spherical interpolation of rotations along the shorter arc; t clamped to 0 … 1.
Quat Slerp(const Quat& a, const Quat& b, float t);
/// Normalised linear interpolation of rotations along the shorter arc; t clamped to 0 … 1.
Quat Nlerp(const Quat& a, const Quat& b, float t);
/// Rotates `from` toward `to` by at most `maxDegrees`.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
/// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);

/// Unsigned angle in degrees between two vectors (0 when either is zero).
float Angle(Vec3 a, Vec3 b);
/// Angle in degrees from `a` to `b`, signed by the direction of `axis`.
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis);
/// Spherical interpolation of directions (lengths interpolated linearly); t clamped to 0 … 1.
Vec3 Slerp(Vec3 a, Vec3 b, float t);
/// Linear interpolation of vectors; t clamped to 0 … 1.
Vec3 Lerp(Vec3 a, Vec3 b, float t);
/// `v` scaled to length 1, or zero when its length is (nearly) zero.
Vec3 Normalized(Vec3 v);
/// Length of `v` clamped to at most `maxLength`.
Vec3 ClampLength(Vec3 v, float maxLength);
/// Moves `current` toward `target` by at most `maxDistance`.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);

}  // namespace platform
