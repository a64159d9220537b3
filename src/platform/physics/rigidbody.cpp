/*
 * Keeps a body's settings in plain fields and mirrors them into a simulated Bullet body reached
 * through state_. Setters that affect the simulated body store the value and then call Refresh,
 * while velocities live in the Bullet body when state_ exists and in the held fields otherwise.
 * Forces need a dynamic simulated body and are dropped without one. Poses are written to the
 * Transform first and then pulled into the body. OnEnable checks the fields before handing the
 * body to the scene, and OnDisable takes it out and drops state_.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"

namespace platform {
namespace {

// World inertia tensor of a body applied to a vector: I × v (kg·m² × rad/s²).
btVector3 TimesInertia(const btRigidBody& b, const btVector3& v) {
  const btMatrix3x3& basis = b.getWorldTransform().getBasis();
  // Vector times matrix multiplies by the transpose, which for a rotation is the inverse.
  const btVector3 local = v * basis;  // into the body's axes
  const btVector3 inv = b.getInvInertiaDiagLocal();
  // Bullet stores inverse inertia, so dividing by it multiplies by the inertia: a local 3 with an
  // inverse of 0.5 gives 6. An inverse of 0 marks an axis that cannot turn and yields 0 instead of
  // a division by zero.
  const btVector3 scaled(inv.x() > 0 ? local.x() / inv.x() : 0, inv.y() > 0 ? local.y() / inv.y() : 0,
                         inv.z() > 0 ? local.z() / inv.z() : 0);
  return basis * scaled;
}

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  if (state_ && state_->scene) state_->scene->RemoveBody(*this);
}

void Rigidbody::Refresh() {
  if (state_ && state_->scene) state_->scene->RefreshBody(*state_);
}

void Rigidbody::SetMass(float kg) {
  mass_ = detail::CheckedValue(*this, "mass", kg, 0, mass_, true);
  Refresh();
}

// Only stored: unlike the mass, a new drag is not pushed through Refresh.
void Rigidbody::SetDrag(float perSecond) { drag_ = detail::CheckedValue(*this, "drag", perSecond, 0, drag_); }

void Rigidbody::SetAngularDrag(float perSecond) {
  angularDrag_ = detail::CheckedValue(*this, "angularDrag", perSecond, 0, angularDrag_);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  Refresh();
}

void Rigidbody::SetKinematic(bool kinematic) {
  // Setting the same mode again leaves the velocities alone and skips the refresh.
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  // These are the held copies, read only while there is no state_; a live body gets the change
  // through Refresh.
  if (kinematic) velocity_ = angularVelocity_ = Vec3(0);
  Refresh();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  Refresh();
}

Vec3 Rigidbody::CenterOfMass() const {
  if (state_ && state_->scene) {
    // Sync has to come before the read, so that whatever it updates in state_ is in the returned
    // value.
    state_->scene->Sync();
    return state_->com;
  }
  // Outside a scene the colliders are not consulted: the answer is the value set by hand, or the
  // object's origin.
  return centerOfMass_.set ? centerOfMass_.value : Vec3(0);
}

void Rigidbody::SetCenterOfMass(Vec3 local) {
  centerOfMass_ = {true, local};
  Refresh();
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMass_.set = false;
  Refresh();
}

// Only rotation and position are applied, not the Transform's scale. With the object at (10, 0,
// 0), turned 90° about z, a local centre of (0, 1, 0) lands at (9, 0, 0).
Vec3 Rigidbody::WorldCenterOfMass() const { return GetTransform().Position() + GetTransform().Rotation() * CenterOfMass(); }

Vec3 Rigidbody::InertiaTensor() const {
  if (state_ && state_->scene) {
    state_->scene->Sync();
    return state_->inertia;
  }
  // A solid 1 m cube has m × (1² + 1²) / 12 = m / 6 about each axis, so 12 kg gives 2 kg·m².
  return inertiaTensor_.set ? inertiaTensor_.value : Vec3(mass_ / 6.0f);
}

void Rigidbody::SetInertiaTensor(Vec3 kgSquareMetres) {
  // The comparisons are negated as a group so that NaN, which fails each of them, is rejected too;
  // the sum catches infinity.
  if (!(kgSquareMetres.x > 0 && kgSquareMetres.y > 0 && kgSquareMetres.z > 0) ||
      !std::isfinite(kgSquareMetres.x + kgSquareMetres.y + kgSquareMetres.z)) {
    Log(detail::Describe(*this) + ": the inertia tensor must be above 0 on every axis; keeping the current one");
    return;
  }
  inertiaTensor_ = {true, kgSquareMetres};
  Refresh();
}

void Rigidbody::ResetInertiaTensor() {
  inertiaTensor_.set = false;
  Refresh();
}

void Rigidbody::SetCollisionDetection(CollisionDetection mode) {
  collisionDetection_ = mode;
  Refresh();
}

void Rigidbody::SetSleepingAllowed(bool allowed) {
  sleepingAllowed_ = allowed;
  Refresh();
}

// A body outside the simulation has no state_ and reports false, not asleep.
bool Rigidbody::IsSleeping() const { return state_ && !state_->body->isActive(); }

void Rigidbody::WakeUp() {
  if (state_ && state_->dynamic) state_->body->activate(true);
}

Vec3 Rigidbody::Velocity() const { return state_ ? detail::FromBt(state_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(Vec3 metresPerSecond) {
  if (!std::isfinite(metresPerSecond.x + metresPerSecond.y + metresPerSecond.z)) {
    Log(detail::Describe(*this) + ": SetVelocity was given a vector that is not finite; ignored");
    return;
  }
  // An axis whose factor is 0 loses its part here: (3, 4, 0) with y frozen becomes (3, 0, 0).
  const Vec3 v = metresPerSecond * constraints_.LinearFactor();
  if (!state_) {
    velocity_ = isKinematic_ ? Vec3(0) : v;
    return;
  }
  if (!state_->dynamic) return;  // a kinematic body moves only where it is put
  state_->body->setLinearVelocity(detail::ToBt(v));
  // Setting a velocity does not wake a sleeping Bullet body, which would then stay where it is.
  state_->body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
  return state_ ? detail::FromBt(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
  if (!std::isfinite(radiansPerSecond.x + radiansPerSecond.y + radiansPerSecond.z)) {
    Log(detail::Describe(*this) + ": SetAngularVelocity was given a vector that is not finite; ignored");
    return;
  }
  const Vec3 w = radiansPerSecond * constraints_.AngularFactor();
  if (!state_) {
    angularVelocity_ = isKinematic_ ? Vec3(0) : w;
    return;
  }
  if (!state_->dynamic) return;
  state_->body->setAngularVelocity(detail::ToBt(w));
  state_->body->activate(true);
}

Vec3 Rigidbody::PointVelocity(Vec3 worldPoint) const {
  // Adds ω × r to the centre's velocity: spinning at (0, 2, 0), a point 1 m along x from the
  // centre moves at (0, 0, −2).
  return Velocity() + glm::cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  // A force given to a disabled or kinematic body is not kept for later, and a non-finite one is
  // ignored without a log line.
  if (!state_ || !state_->dynamic || !std::isfinite(force.x + force.y + force.z)) return;
  btRigidBody& b = *state_->body;
  const btVector3 f = detail::ToBt(force);
  // Forces add up in the body until the step uses them, while impulses change the velocity at
  // once. The two modes that ignore mass multiply by it to cancel Bullet's division: 2 m/s² on
  // 1000 kg is applied as 2000 N.
  switch (mode) {
    case ForceMode::Force: b.applyCentralForce(f); break;
    case ForceMode::Acceleration: b.applyCentralForce(f * mass_); break;
    case ForceMode::Impulse: b.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: b.applyCentralImpulse(f * mass_); break;
  }
  b.activate();
}

void Rigidbody::AddRelativeForce(Vec3 localForce, ForceMode mode) { AddForce(Rotation() * localForce, mode); }

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
  if (!state_ || !state_->dynamic || !std::isfinite(torque.x + torque.y + torque.z)) return;
  // The inertia read by TimesInertia must be current before the torque is scaled by it.
  state_->scene->Sync();
  btRigidBody& b = *state_->body;
  const btVector3 t = detail::ToBt(torque);
  switch (mode) {
    case ForceMode::Force: b.applyTorque(t); break;
    case ForceMode::Acceleration: b.applyTorque(TimesInertia(b, t)); break;
    case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: b.applyTorqueImpulse(TimesInertia(b, t)); break;
  }
  b.activate();
}

void Rigidbody::AddRelativeTorque(Vec3 localTorque, ForceMode mode) { AddTorque(Rotation() * localTorque, mode); }

void Rigidbody::AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
  if (!state_ || !state_->dynamic || !std::isfinite(force.x + force.y + force.z + worldPoint.x + worldPoint.y + worldPoint.z))
    return;
  state_->scene->Sync();
  // The lever arm below is measured from the Bullet body's centre of mass, so a Transform moved
  // since the last step must reach the body first.
  state_->scene->PullBody(*state_);
  btRigidBody& b = *state_->body;
  const btVector3 rel = detail::ToBt(worldPoint) - b.getCenterOfMassPosition();
  const btVector3 f = detail::ToBt(force);
  switch (mode) {
    case ForceMode::Force: b.applyForce(f, rel); break;
    // Scaling by mass fixes only the centre's acceleration; the turning still depends on the
    // inertia tensor.
    case ForceMode::Acceleration: b.applyForce(f * mass_, rel); break;
    case ForceMode::Impulse: b.applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: b.applyImpulse(f * mass_, rel); break;
  }
  b.activate();
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }

void Rigidbody::SetPosition(Vec3 worldPosition) {
  GetTransform().SetPosition(worldPosition);
  // Must follow the Transform write, since the body takes its pose from there.
  if (state_ && state_->scene) state_->scene->PullBody(*state_);
}

Quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }

void Rigidbody::SetRotation(Quat worldRotation) {
  GetTransform().SetRotation(worldRotation);
  if (state_ && state_->scene) state_->scene->PullBody(*state_);
}

void Rigidbody::OnEnable() {
  auto* physics = GetWorld().Get<PhysicsWorld>();
  if (!physics) {
    // Without a physics world the body stays without state_, so setters only store and forces do
    // nothing.
    detail::ReportMissingPhysics(*this);
    return;
  }
  // Content writes the fields directly: check them once here.
  mass_ = detail::CheckedValue(*this, "mass", mass_, 0, 1.0f, true);
  drag_ = detail::CheckedValue(*this, "drag", drag_, 0, 0.0f);
  angularDrag_ = detail::CheckedValue(*this, "angularDrag", angularDrag_, 0, 0.05f);
  if (inertiaTensor_.set && !(inertiaTensor_.value.x > 0 && inertiaTensor_.value.y > 0 && inertiaTensor_.value.z > 0)) {
    Log(detail::Describe(*this) + ": inertiaTensor must be above 0 on every axis; using the computed one");
    inertiaTensor_.set = false;
  }
  // Comes last so that the scene sees only the checked fields.
  physics->Scene().AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (state_ && state_->scene) state_->scene->RemoveBody(*this);
  // Reset after the removal, which still needs state_; from here the velocity getters read the
  // held fields.
  state_.reset();
}

void Rigidbody::describe(TypeInfo<Rigidbody>& t) {
  t.Field("mass", &Rigidbody::mass_)
      .Field("drag", &Rigidbody::drag_)
      .Field("angularDrag", &Rigidbody::angularDrag_)
      .Field("useGravity", &Rigidbody::useGravity_)
      .Field("isKinematic", &Rigidbody::isKinematic_)
      .Field("constraints", &Rigidbody::constraints_)
      .Field("centerOfMass", &Rigidbody::centerOfMass_)
      .Field("inertiaTensor", &Rigidbody::inertiaTensor_)
      .Field("collisionDetection", &Rigidbody::collisionDetection_)
      .Field("sleepingAllowed", &Rigidbody::sleepingAllowed_);
}

}  // namespace platform
