/*
 * Builds the camera's clip matrix, cuts view planes out of such a matrix to test boxes against,
 * and works out fog and distance values. The functions keep no state, and camera and fog settings
 * are bounded before anything is divided by them.
 */
#include "frontend/view_math.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/math/scalar.h"

namespace frontend {

using namespace platform;

Mat4 GlViewProjection(const Camera& camera, float aspect) {
  const float fov = Clamp(camera.fieldOfView, 0.1f, 179.0f) * kDegToRad;
  const float nearClip = std::max(camera.nearClip, 0.001f);
  // Far stays above near, as the projection divides by their difference.
  const float farClip = std::max(camera.farClip, nearClip * 1.001f);
  const Mat4 projection = glm::perspective(fov, aspect > 0 ? aspect : 1.0f, nearClip, farClip);
  Mat4 mirror(1.0f);
  mirror[2][2] = -1.0f;  // camera frame z forward → OpenGL eye space −z forward
  return projection * mirror * camera.WorldToCamera();
}

Frustum Frustum::FromClipMatrix(const Mat4& m) {
  // Rows of the matrix (glm stores columns).
  const auto row = [&](int r) { return Vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A point is inside while −w ≤ x ≤ w, so w + x ≥ 0 gives the first plane as r3 + r0, and
  // likewise for the rest.
  Frustum f{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
  for (Vec4& p : f.planes) {
    const float length = glm::length(Vec3(p));
    if (length > 0) p /= length;
  }
  return f;
}

bool Frustum::Intersects(const Bounds& box) const {
  if (box.empty) return false;
  for (const Vec4& p : planes) {
    // The corner furthest along the plane's normal.
    const Vec3 far{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y, p.z >= 0 ? box.max.z : box.min.z};
    // If even this corner is behind the plane, the whole box is.
    if (glm::dot(Vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

Vec4 FogUniform(const platform::RenderLook& look) {
  using platform::FogMode;
  const float range = look.fogEnd - look.fogStart;
  const float mode = look.fogMode == FogMode::Linear ? 1.0f : look.fogMode == FogMode::Exponential ? 2.0f : 0.0f;
  // Fog from 10 to 60 gives 0.02; a range of 0.001 or less, or a reversed one, gives 1000 instead.
  return {look.fogStart, range > 0.001f ? 1.0f / range : 1000.0f, look.fogDensity, mode};
}

float DistanceToBounds(Vec3 point, const Bounds& box) {
  if (box.empty) return 0;
  const Vec3 nearest = glm::clamp(point, box.min, box.max);
  return glm::length(point - nearest);
}

}  // namespace frontend
