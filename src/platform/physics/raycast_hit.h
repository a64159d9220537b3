#pragma once
// The result of a ray cast.
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
  Vec3 point{0, 0, 0};   // world space (m)
  Vec3 normal{0, 1, 0};  // surface normal at the hit, world space, unit length
  float distance = 0;    // from the ray's origin (m)
  Ref<Collider> collider;
  Ref<Rigidbody> rigidbody;  // the collider's rigid body; empty for a static collider

  /// The collider's object, or null once it is gone.
  GameObject* Object() const;
};

}  // namespace platform
