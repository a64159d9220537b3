#pragma once
// Rigidbody: makes its object move under forces, gravity and contacts. The colliders at and
// below its object (down to the next Rigidbody) are its shape.
//
// Transform and body (the one place this is decided): before each fixed step, a body whose
// Transform was moved since the last step (by game code, a tween, a parent) is teleported to it,
// keeping its velocity; after each step the body's pose is written to its Transform. The pose
// methods here go through the Transform too, so rb.Position() and transform.Position() agree.
//
// Damping rule, each fixed step of dt seconds and before that step's forces act:
//   velocity ×= 1 / (1 + drag × dt),  angular velocity ×= 1 / (1 + angularDrag × dt).
// A body falling under gravity g alone therefore ends near g × (1 + drag × dt) / drag.
//
// Mass properties: the centre of mass and the (diagonal) inertia tensor follow from the solid
// colliders' volumes and the mass unless set here; a body without colliders behaves as a 1 m
// cube. Kinematic bodies ignore forces, gravity and contacts and stop where they are; they move
// only when their pose is set, and push the moving bodies they meet.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/type_info.h"
#include "platform/physics/physics_types.h"

namespace platform {

namespace detail {
struct BodyState;
class PhysicsScene;
}  // namespace detail

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  // ---- mass and damping ----
  /// Mass in kg (above 0).
  float Mass() const { return mass_; }
  void SetMass(float kg);
  /// Linear damping per second (see the damping rule above), 0 or more.
  float Drag() const { return drag_; }
  void SetDrag(float perSecond);
  /// Angular damping per second, 0 or more.
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool IsKinematic() const { return isKinematic_; }
  /// A kinematic body stops (its velocities become zero) and ignores forces until made dynamic.
  void SetKinematic(bool kinematic);
  RigidbodyConstraints Constraints() const { return constraints_; }
  /// Freezes world position and rotation axes; velocity along frozen axes is removed at once.
  void SetConstraints(RigidbodyConstraints constraints);

  /// Centre of mass in the object's local frame (m).
  Vec3 CenterOfMass() const;
  void SetCenterOfMass(Vec3 local);
  /// Back to the centre of mass computed from the colliders.
  void ResetCenterOfMass();
  /// Centre of mass in world space (m).
  Vec3 WorldCenterOfMass() const;
  /// Diagonal inertia tensor about the centre of mass, in the object's axes (kg·m²).
  Vec3 InertiaTensor() const;
  void SetInertiaTensor(Vec3 kgSquareMetres);
  void ResetInertiaTensor();

  CollisionDetection GetCollisionDetection() const { return collisionDetection_; }
  /// Continuous detection sweeps the body along its path each step, so that fast bodies do not
  /// pass through thin colliders (a sphere a little under the body's thinnest half-size is swept).
  void SetCollisionDetection(CollisionDetection mode);
  bool SleepingAllowed() const { return sleepingAllowed_; }
  /// A body that may not sleep keeps being simulated when it comes to rest (the player's aeroplane).
  void SetSleepingAllowed(bool allowed);
  bool IsSleeping() const;
  void WakeUp();

  // ---- velocity ----
  /// Linear velocity of the centre of mass (m/s).
  Vec3 Velocity() const;
  void SetVelocity(Vec3 metresPerSecond);
  /// Angular velocity in world axes (rad/s).
  Vec3 AngularVelocity() const;
  void SetAngularVelocity(Vec3 radiansPerSecond);
  /// Velocity of a world point moving with the body (m/s).
  Vec3 PointVelocity(Vec3 worldPoint) const;

  // ---- forces (ignored by kinematic bodies) ----
  /// Force through the centre of mass, world axes (N in ForceMode::Force; see ForceMode).
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  /// Force through the centre of mass, in the object's local axes.
  void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
  /// Torque about world axes (N·m in ForceMode::Force).
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  /// Torque about the object's local axes.
  void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);
  /// Force at a world point: pushes the centre of mass and turns the body about it.
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

  // ---- pose (through the Transform, see the note above) ----
  Vec3 Position() const;
  void SetPosition(Vec3 worldPosition);
  Quat Rotation() const;
  void SetRotation(Quat worldRotation);

  void OnEnable() override;
  void OnDisable() override;

  static void describe(TypeInfo<Rigidbody>& t);

 private:
  friend class detail::PhysicsScene;
  void Refresh();  // pushes changed settings to the simulated body

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_;
  OptionalVector centerOfMass_;
  OptionalVector inertiaTensor_;
  CollisionDetection collisionDetection_ = CollisionDetection::Discrete;
  bool sleepingAllowed_ = true;
  // Held while the body is out of the simulation (disabled, or no PhysicsWorld).
  Vec3 velocity_{0, 0, 0};
  Vec3 angularVelocity_{0, 0, 0};
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace platform
