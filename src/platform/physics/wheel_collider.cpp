#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/math/rotation.h"
#include "platform/math/scalar.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Rigidbody* WheelCollider::AttachedRigidbody() const { return body_.Get(); }
namespace {

constexpr float kRollingResistance = 0.015f;  // share of the wheel's load that rolling costs
// Passes over all tyres (sequential impulses), fewer once no impulse changes any more.
constexpr int kTyreMaxIterations = 8;
constexpr float kTyreTolerance = 1e-6f;       // m/s: an impulse change over its effective mass
constexpr float kBumpStopRate = 0.2f;         // share of an overlap past the top of travel undone per step
constexpr float kBumpStopSlop = 0.01f;
// Springs stiffer than this share of (effective mass / step²) would ring or blow up within a
// step; they act as this stiff (a natural frequency of half a radian per step).
constexpr float kMaxStiffness = 0.25f;        // m of overlap left alone, so that a resting wheel stays still
constexpr float kTwoPi = 2.0f * kPi;
// Below these a body its tyres hold is standing, not creeping (m/s and rad/s).
constexpr float kHeldSpeed = 0.005f;
constexpr float kHeldSpin = 0.005f;

// How fast the point `rel` of `b` moves along `dir` per N·s pushed there along `dir`.
float Response(const btRigidBody& b, const btVector3& rel, const btVector3& dir) {
  const btVector3 push = dir * b.getLinearFactor();
  const btVector3 linear = push * b.getInvMass();
  const btVector3 angular = (b.getInvInertiaTensorWorld() * rel.cross(push)) * b.getAngularFactor();
  return (linear + angular.cross(rel)).dot(dir);
}

}  // namespace

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
  if (scene_) scene_->RemoveWheel(*this);
}

void WheelCollider::SetRadius(float metres) { radius_ = detail::CheckedValue(*this, "radius", metres, 0, radius_, true); }
void WheelCollider::SetSuspensionDistance(float metres) {
  suspensionDistance_ = detail::CheckedValue(*this, "suspensionDistance", metres, 0, suspensionDistance_);
}
void WheelCollider::SetSpring(float newtonsPerMetre) {
  spring_ = detail::CheckedValue(*this, "spring", newtonsPerMetre, 0, spring_);
}
void WheelCollider::SetDamper(float newtonSecondsPerMetre) {
  damper_ = detail::CheckedValue(*this, "damper", newtonSecondsPerMetre, 0, damper_);
}
void WheelCollider::SetWheelMass(float kg) { mass_ = detail::CheckedValue(*this, "mass", kg, 0, mass_, true); }
void WheelCollider::SetBrakeTorque(float newtonMetres) {
  brakeTorque_ = detail::CheckedValue(*this, "brakeTorque", newtonMetres, 0, brakeTorque_);
}
void WheelCollider::SetFriction(float forward, float sideways) {
  forwardFriction_ = detail::CheckedValue(*this, "forwardFriction", forward, 0, forwardFriction_);
  sidewaysFriction_ = detail::CheckedValue(*this, "sidewaysFriction", sideways, 0, sidewaysFriction_);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = GetTransform();
  const float drop = suspensionDistance_ - (grounded_ ? std::min(compression_, suspensionDistance_) : 0.0f);
  position = t.TransformPoint(center_) - t.Up() * drop;
  rotation = t.Rotation() * AngleAxis(steerAngle_, axis::Up) * AngleAxis(spinAngle_ * kRadToDeg, axis::Right);
}

bool WheelCollider::BuildShape(detail::ShapeBuilder&) const { return false; }  // a ray, not a shape

void WheelCollider::OnEnable() {
  auto* physics = GetWorld().Get<PhysicsWorld>();
  if (!physics) {
    detail::ReportMissingPhysics(*this);
    return;
  }
  // Content writes the fields directly: check them once here.
  radius_ = detail::CheckedValue(*this, "radius", radius_, 0, 0.5f, true);
  suspensionDistance_ = detail::CheckedValue(*this, "suspensionDistance", suspensionDistance_, 0, 0.3f);
  spring_ = detail::CheckedValue(*this, "spring", spring_, 0, 35000.0f);
  damper_ = detail::CheckedValue(*this, "damper", damper_, 0, 4500.0f);
  mass_ = detail::CheckedValue(*this, "mass", mass_, 0, 20.0f, true);
  brakeTorque_ = detail::CheckedValue(*this, "brakeTorque", brakeTorque_, 0, 0.0f);
  forwardFriction_ = detail::CheckedValue(*this, "forwardFriction", forwardFriction_, 0, 1.0f);
  sidewaysFriction_ = detail::CheckedValue(*this, "sidewaysFriction", sidewaysFriction_, 0, 1.0f);
  physics->Scene().AddWheel(*this);
}

void WheelCollider::OnDisable() {
  if (scene_) scene_->RemoveWheel(*this);
  grounded_ = false;
  compression_ = 0;
}

void WheelCollider::describe(TypeInfo<WheelCollider>& t) {
  t.Field("center", &WheelCollider::center_)
      .Field("radius", &WheelCollider::radius_)
      .Field("suspensionDistance", &WheelCollider::suspensionDistance_)
      .Field("spring", &WheelCollider::spring_)
      .Field("damper", &WheelCollider::damper_)
      .Field("mass", &WheelCollider::mass_)
      .Field("motorTorque", &WheelCollider::motorTorque_)
      .Field("brakeTorque", &WheelCollider::brakeTorque_)
      .Field("steerAngle", &WheelCollider::steerAngle_)
      .Field("forwardFriction", &WheelCollider::forwardFriction_)
      .Field("sidewaysFriction", &WheelCollider::sidewaysFriction_);
}

// ---------------------------------------------------------------- the wheel step

namespace detail {

// Design note: each wheel first casts its ray and pushes its body up with the suspension; then
// all tyres are solved together by sequential impulses on velocity (a few passes, each tyre
// correcting what the others left), with the forces and gravity of this step already counted
// in, so that a braked or sideways-held wheel ends the step with no slide at all. Impulses
// are bounded per wheel: the motor's push, the brake's hold, and the grip ellipse.
void PhysicsScene::StepWheels(float dt) {
  if (wheels_.empty()) return;
  if (wheelVersion_ != bodyVersion_) {
    wheelVersion_ = bodyVersion_;
    for (WheelCollider* w : wheels_) {
      BodyState* b = FindBody(*w);
      w->body_ = b ? b->owner : nullptr;
    }
  }
  wheelContacts_.clear();
  const auto velocity = [](const WheelContact& c) {
    btVector3 v = c.body->getLinearVelocity() + c.predictedV + (c.body->getAngularVelocity() + c.predictedW).cross(c.rel);
    if (c.ground) v -= c.ground->getVelocityInLocalPoint(c.groundRel);
    return v;
  };
  const auto effectiveMass = [](const WheelContact& c, const btVector3& dir) {
    float response = Response(*c.body, c.rel, dir);
    if (c.ground) response += Response(*c.ground, c.groundRel, dir);
    return response > 1e-12f ? 1.0f / response : 0.0f;
  };
  const auto push = [](const WheelContact& c, const btVector3& impulse) {
    c.body->applyImpulse(impulse, c.rel);
    if (c.ground) c.ground->applyImpulse(-impulse, c.groundRel);
  };

  for (WheelCollider* wp : wheels_) {
    WheelCollider& w = *wp;
    const Transform& t = w.GetTransform();
    const Vec3 up = t.Up();
    const Vec3 origin = t.TransformPoint(w.center_);
    const float reach = w.suspensionDistance_ + w.radius_;
    BodyState* own = w.body_ ? w.body_->state_.get() : nullptr;
    RayOptions options;
    options.layerMask = layers.Row(w.GetGameObject().Layer());
    options.hitTriggers = false;
    options.excludeBody = own;
    options.ignoreWith = IdOf(w);
    RaycastHit hit;
    const float wheelInertia = 0.5f * w.mass_ * w.radius_ * w.radius_;
    if (!Raycast(origin, -up, reach, options, &hit)) {
      w.grounded_ = false;
      w.compression_ = 0;
      w.hit_ = WheelHit{};
      w.angularSpeed_ += w.motorTorque_ / wheelInertia * dt;
      w.angularSpeed_ = MoveTowards(w.angularSpeed_, 0.0f, w.brakeTorque_ / wheelInertia * dt);
      continue;
    }
    w.grounded_ = true;
    w.compression_ = reach - hit.distance;
    const Quat steered = t.Rotation() * AngleAxis(w.steerAngle_, axis::Up);
    const Vec3 n = hit.normal;
    const Vec3 heading = steered * axis::Forward;
    Vec3 forward = Normalized(heading - n * glm::dot(heading, n));
    if (forward == Vec3(0)) forward = Normalized(glm::cross(steered * axis::Right, n));
    const Vec3 side = glm::cross(n, forward);
    const float lastForce = w.hit_.force;
    w.hit_ = WheelHit{hit.point, n, forward, side, 0, 0, 0, hit.collider};

    btRigidBody* body = own && own->dynamic ? own->body.get() : nullptr;
    if (body && !body->isActive()) {
      if (w.motorTorque_ == 0) {  // resting on its wheels: nothing to do until woken
        w.hit_.force = lastForce;
        continue;
      }
      body->activate();
    }
    if (!body) {
      w.angularSpeed_ = 0;
      continue;
    }
    WheelContact c;
    c.wheel = &w;
    c.body = body;
    if (Rigidbody* groundBody = hit.rigidbody.Get(); groundBody && groundBody->state_ && groundBody->state_->dynamic)
      c.ground = groundBody->state_->body.get();
    const btVector3 point = ToBt(hit.point);
    c.rel = point - body->getCenterOfMassPosition();
    if (c.ground) c.groundRel = point - c.ground->getCenterOfMassPosition();
    c.predictedV = (body->getTotalForce() + body->getGravity() * body->getLinearFactor()) * body->getInvMass() * dt;
    c.predictedW = body->getInvInertiaTensorWorld() * body->getTotalTorque() * dt;
    c.forward = ToBt(forward);
    c.side = ToBt(side);

    // Suspension: spring on the compression, damper on its rate, both kept from overshooting
    // within one step (stable for any rates the content gives). The ground takes the push
    // along its normal, however the strut leans: pushed along a strut that leans back, a
    // parked aeroplane would roll away on flat ground.
    // Every spring and damper acts on the state at the start of the step (pushed below, once all
    // are known), so that no wheel's suspension sees another's push of the same step.
    c.up = ToBt(n);
    c.massUp = effectiveMass(c, c.up);
    const float upSpeed = velocity(c).dot(c.up);
    const float travel = std::min(w.compression_, w.suspensionDistance_);
    const float stiffness = std::min(w.spring_, kMaxStiffness * c.massUp / (dt * dt));
    const float dampLimit = c.massUp * std::fabs(upSpeed) / dt;
    const float damping = Clamp(-w.damper_ * upSpeed, -dampLimit, dampLimit);
    c.spring = std::max(0.0f, stiffness * travel + damping) * dt;
    // Past the top of its travel the wheel is a hard contact that also undoes the overlap.
    const float overlap = w.compression_ - w.suspensionDistance_ - kBumpStopSlop;
    if (w.compression_ > w.suspensionDistance_) c.stopBias = std::max(0.0f, overlap) * kBumpStopRate / dt;

    c.massForward = effectiveMass(c, c.forward);
    c.massSide = effectiveMass(c, c.side);
    c.drive = w.motorTorque_ / w.radius_ * dt;
    c.brake = w.brakeTorque_ / w.radius_ * dt;
    wheelContacts_.push_back(c);
  }
  for (const WheelContact& c : wheelContacts_) push(c, c.up * c.spring);
  for (WheelContact& c : wheelContacts_) c.sideSpeed = velocity(c).dot(c.side);

  for (int pass = 0; pass < kTyreMaxIterations; ++pass) {
    // Alternate the order, so that no wheel always has the last word.
    const size_t count = wheelContacts_.size();
    float largestChange = 0;  // m/s: the largest impulse change of this pass over its effective mass
    for (size_t k = 0; k < count; ++k) {
      WheelContact& c = wheelContacts_[pass % 2 == 0 ? k : count - 1 - k];
      const WheelCollider& w = *c.wheel;
      if (c.stopBias >= 0 && c.massUp > 0) {
        const float up = std::max(0.0f, c.impulseUp + (c.stopBias - velocity(c).dot(c.up)) * c.massUp);
        push(c, c.up * (up - c.impulseUp));
        largestChange = std::max(largestChange, std::fabs(up - c.impulseUp) / c.massUp);
        c.impulseUp = up;
      }
      const float load = c.spring + c.impulseUp;  // N·s carried this step
      const float gripForward = w.forwardFriction_ * load, gripSide = w.sidewaysFriction_ * load;
      const float hold = c.hold = c.brake + kRollingResistance * load;
      // Sideways grip comes first and braking or driving gets what is left of the ellipse, so
      // that a hard brake slows the wheel without letting it slide sideways (as anti-lock
      // brakes do).
      const btVector3 v = velocity(c);
      const float side = Clamp(c.impulseSide - v.dot(c.side) * c.massSide, -gripSide, gripSide);
      const float share = gripSide > 0 ? side / gripSide : 1.0f;
      const float gripLeft = gripForward * std::sqrt(std::max(0.0f, 1.0f - share * share));
      const float wanted = Clamp(c.impulseForward - v.dot(c.forward) * c.massForward, c.drive - hold, c.drive + hold);
      const float forward = Clamp(wanted, -gripLeft, gripLeft);
      c.slipping = forward != wanted || std::fabs(side) >= gripSide;
      push(c, c.forward * (forward - c.impulseForward) + c.side * (side - c.impulseSide));
      if (c.massForward > 0) largestChange = std::max(largestChange, std::fabs(forward - c.impulseForward) / c.massForward);
      if (c.massSide > 0) largestChange = std::max(largestChange, std::fabs(side - c.impulseSide) / c.massSide);
      c.impulseForward = forward;
      c.impulseSide = side;
    }
    if (largestChange < kTyreTolerance) break;
  }

  FindHeldBodies();

  for (const WheelContact& c : wheelContacts_) {
    WheelCollider& w = *c.wheel;
    const float along = velocity(c).dot(c.forward);  // at the end of this step
    const float rolling = along / w.radius_;
    const float wheelInertia = 0.5f * w.mass_ * w.radius_ * w.radius_;
    const float load = c.spring + c.impulseUp;
    const bool brakeBeyondGrip = c.brake >= w.forwardFriction_ * load;
    const bool motorBeyondGrip = std::fabs(c.drive) > w.forwardFriction_ * load;
    w.hit_.force = load / dt;
    if (c.slipping && w.brakeTorque_ > std::fabs(w.motorTorque_) && brakeBeyondGrip && std::fabs(along) > 0.05f) {
      w.angularSpeed_ = 0;  // locked, skidding
    } else if (c.slipping && motorBeyondGrip) {
      // Spinning: the torque the ground cannot take spins the wheel up.
      const float spare = w.motorTorque_ - c.impulseForward / dt * w.radius_;
      const float spun = w.angularSpeed_ + spare / wheelInertia * dt;
      w.angularSpeed_ = w.motorTorque_ > 0 ? std::max(spun, rolling) : std::min(spun, rolling);
    } else {
      w.angularSpeed_ = rolling;
    }
    w.hit_.forwardSlip = w.angularSpeed_ * w.radius_ - along;
    w.hit_.sidewaysSlip = c.sideSpeed;
  }

  for (WheelCollider* w : wheels_) {
    w->rpm_ = w->angularSpeed_ * 60.0f / kTwoPi;
    w->spinAngle_ = std::fmod(w->spinAngle_ + w->angularSpeed_ * dt, kTwoPi);
  }
}

// A body stands held when every wheel it has is on still ground and its tyre took all of the
// push along it and across it: no slide, and nothing beyond what the brake and rolling
// resistance hold. Such a body does not move; what the solver leaves of its velocity is
// rounding noise, cleared after the step (SettleHeldBodies) so that it reads as standing
// still. A body pushed harder than its tyres hold rolls on, and one on a moving deck is left
// to the solver.
void PhysicsScene::FindHeldBodies() {
  heldBodies_.clear();
  for (const WheelContact& c : wheelContacts_) {
    if (std::find(heldBodies_.begin(), heldBodies_.end(), c.body) != heldBodies_.end()) continue;
    bool held = true;
    size_t contacts = 0;
    for (const WheelContact& other : wheelContacts_) {
      if (other.body != c.body) continue;
      ++contacts;
      held = held && !other.ground && !other.slipping && std::fabs(other.impulseForward - other.drive) < other.hold;
    }
    const size_t wheels = size_t(std::count_if(wheels_.begin(), wheels_.end(), [&](const WheelCollider* w) {
      return w->body_ && w->body_->state_ && w->body_->state_->body.get() == c.body;
    }));
    if (held && contacts == wheels) heldBodies_.push_back(c.body);
  }
}

void PhysicsScene::SettleHeldBodies() {
  for (btRigidBody* body : heldBodies_)
    if (body->getLinearVelocity().length2() < kHeldSpeed * kHeldSpeed &&
        body->getAngularVelocity().length2() < kHeldSpin * kHeldSpin) {
      body->setLinearVelocity(btVector3(0, 0, 0));
      body->setAngularVelocity(btVector3(0, 0, 0));
    }
  heldBodies_.clear();
}

}  // namespace detail
}  // namespace platform
