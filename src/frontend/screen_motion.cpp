/*
 * Turns changes of pose into measures of visible movement: radians of view for a camera, metres
 * for an object, and the scale that takes angles to pixels.
 */
#include "frontend/screen_motion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/scalar.h"

namespace frontend {

using platform::Mat4;
using platform::Vec3;
using platform::Vec4;

float PixelsPerRadian(float fovDegrees, int heightPixels) {
  // The clamp keeps the tangent positive and finite. At 90° over 1000 pixels the result is 1000 /
  // (2 * tan 45°) = 500.
  const float half = std::clamp(fovDegrees, 1.0f, 179.0f) * 0.5f * platform::kDegToRad;
  return float(heightPixels) / (2.0f * std::tan(half));
}

float CameraMotion(const Mat4& was, const Mat4& now, float nearest) {
  // For small turns the chord between the unit axes is the angle; the largest is the turn.
  float turn = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 a(was[axis]), b(now[axis]);
    const float la = glm::length(a), lb = glm::length(b);
    // Normalized so that scale does not count as a turn; an axis of length 0 has no direction.
    if (la > 0 && lb > 0) turn = std::max(turn, glm::length(a / la - b / lb));
  }
  const float shift = glm::length(Vec3(now[3]) - Vec3(was[3]));
  return turn + shift / std::max(nearest, 1e-3f);
}

float FurthestMove(const platform::Bounds& local, const Mat4& was, const Mat4& now) {
  // Without corners to follow, the origin's shift has to do.
  if (local.empty) return glm::length(Vec3(now[3]) - Vec3(was[3]));
  float furthest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit picks a side: corner 5 is max x, min y, max z.
    const Vec4 p{corner & 1 ? local.max.x : local.min.x, corner & 2 ? local.max.y : local.min.y,
                 corner & 4 ? local.max.z : local.min.z, 1.0f};
    furthest = std::max(furthest, glm::length(Vec3(now * p) - Vec3(was * p)));
  }
  return furthest;
}

}  // namespace frontend
