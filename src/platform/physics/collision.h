#pragma once
// What a component hears when one of its colliders (or a collider of its rigid body) starts
// touching another solid collider.
#include "platform/core/object.h"
#include "platform/math/types.h"

namespace platform {

class Collider;
class Rigidbody;
class GameObject;

struct Collision {
  Ref<Collider> collider;       // the other collider
  Ref<Rigidbody> rigidbody;     // the other collider's rigid body; empty for a static collider
  Ref<Collider> thisCollider;   // the receiving side's own collider
  Vec3 point{0, 0, 0};          // first contact point, world space (m)
  Vec3 normal{0, 1, 0};         // contact normal, pointing from the other collider toward this one
  Vec3 relativeVelocity{0, 0, 0};  // this side's velocity minus the other's at the contact point,
                                   // just before the step that made the contact (m/s)

  /// The other collider's object, or null once it is gone.
  GameObject* Object() const;
};

}  // namespace platform
