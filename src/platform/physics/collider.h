#pragma once
// Collider: the base of every collider component (box, sphere, capsule, triangle mesh, height
// field, wheel).
//
// A collider belongs to the nearest enabled Rigidbody at or above its object and moves with it;
// without one it is static. Its layer is its object's layer. A trigger collider does not push
// anything: it reports the colliders that enter it, stay in it and leave it. Enabling a collider
// adds it to the simulation, disabling or destroying it takes it out (with its Bullet objects).
// Sizes are read in the collider's local frame and scaled by its object's world scale when the
// collider is built (on enabling, or after a change of its values). Which body a collider
// belongs to, and where it sits on it, is also settled then (and when a body above it comes or
// goes); re-parented colliders move over when they are next enabled.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_info.h"
#include "platform/physics/collision.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;

namespace detail {
struct ColliderState;
class ShapeBuilder;
class PhysicsScene;
}  // namespace detail

class Collider : public Component {
 public:
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  /// Turns the collider into a trigger (or back); takes effect at the next step or query.
  void SetTrigger(bool trigger);
  /// The rigid body this collider moves with, or null for a static collider (or one that is not
  /// in the simulation).
  virtual Rigidbody* AttachedRigidbody() const;
  /// Whether the collider is in the simulation: enabled, active, with usable values, in a world
  /// that has a PhysicsWorld.
  bool IsInSimulation() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void describe(TypeInfo<Collider>& t);

 protected:
  Collider();
  /// Rebuilds the shape at the next step or query; setters of derived types call it.
  void ShapeChanged();

 private:
  friend class detail::PhysicsScene;
  friend class PhysicsWorld;
  friend class WheelCollider;
  /// Writes the collider's shape into `builder`; returns false (after logging what is wrong and
  /// where) when its values cannot make a shape.
  virtual bool BuildShape(detail::ShapeBuilder& builder) const = 0;

  bool isTrigger_ = false;
  std::unique_ptr<detail::ColliderState> state_;
};

}  // namespace platform
