#pragma once
// Private to src/platform/physics: exact ray tests against the convex primitives (box, sphere,
// capsule). Bullet's own convex ray casts are iterative and miss large boxes (a runway seen from
// a wheel 0.4 m above it) far too often; meshes and height fields keep Bullet's triangle casts
// (height fields through GroundField::Raycast).
#include <btBulletDynamicsCommon.h>

namespace platform::detail {

struct ShapeHit {
  btScalar fraction = 1;     // along from → to, 0 … 1
  btVector3 normal{0, 1, 0}; // world space, unit length
};

/// Whether `shape` is a primitive RayPrimitive handles.
bool IsRayPrimitive(const btCollisionShape& shape);

/// The first entry of the segment from → to into `shape` placed at `pose`, grown by `inflate`
/// (m) on every side (a sphere of that radius swept along the segment; boxes grow square). A
/// segment that starts inside does not hit.
bool RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                  ShapeHit& hit, btScalar inflate = 0);

}  // namespace platform::detail
