#pragma once
// WheelCollider: a wheel of the rigid body above it, simulated as a suspension ray and a tyre.
//
// Each fixed step the wheel casts a ray from its attachment point (its object's position plus
// `center`) along its local −up for `suspensionDistance` + `radius`. On a hit it pushes the body
// up at the contact with a spring (N/m, on the compression from full extension) and a damper
// (N·s/m), and grips the ground with a tyre: sideways friction holds the wheel's lateral speed
// at zero, the longitudinal force is the motor torque over the radius, held back by the brake
// torque and a little rolling resistance. Both stay inside a friction ellipse of
// `forwardFriction` and `sidewaysFriction` times the wheel's load (the grip limit), the
// sideways grip served first, so that hard braking slows the wheel without letting it slide
// sideways. Past the top of its travel the wheel stops the body like a bump stop. Springs too
// stiff for the step act as stiff as the step allows. The wheel spins with the ground; a brake
// beyond the grip locks it, a motor beyond the grip spins it up.
//
// The ray ignores triggers, the wheel's own body and colliders the wheel ignores, and hits the
// layers its object's layer collides with. Wheels act only on moving (non-kinematic) bodies and
// only while the simulation runs; a wheel without a body still reports what is below it.
#include "platform/physics/collider.h"

namespace platform {

/// Where and how hard a wheel touches the ground.
struct WheelHit {
  Vec3 point{0, 0, 0};             // contact point, world space (m)
  Vec3 normal{0, 1, 0};            // ground normal
  Vec3 forwardDir{0, 0, 1};        // rolling direction on the ground (steered)
  Vec3 sidewaysDir{1, 0, 0};       // across the wheel on the ground
  float force = 0;                 // suspension force (N)
  float forwardSlip = 0;           // tyre surface speed minus ground speed along forwardDir (m/s)
  float sidewaysSlip = 0;          // ground speed along sidewaysDir before the tyre gripped (m/s)
  Ref<Collider> collider;          // what the wheel stands on
};

class WheelCollider final : public Collider {
 public:
  WheelCollider();
  ~WheelCollider() override;

  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 local) { center_ = local; }
  /// Wheel radius (m), above 0.
  float Radius() const { return radius_; }
  void SetRadius(float metres);
  /// Suspension travel (m), 0 or more.
  float SuspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float metres);
  /// Spring rate (N/m) and damper rate (N·s/m), 0 or more.
  float Spring() const { return spring_; }
  void SetSpring(float newtonsPerMetre);
  float Damper() const { return damper_; }
  void SetDamper(float newtonSecondsPerMetre);
  /// Mass of the wheel (kg): how fast the motor spins it when it slips or is in the air.
  float WheelMass() const { return mass_; }
  void SetWheelMass(float kg);
  /// Drive torque (N·m); negative drives backwards.
  float MotorTorque() const { return motorTorque_; }
  void SetMotorTorque(float newtonMetres) { motorTorque_ = newtonMetres; }
  /// Brake torque (N·m), 0 or more.
  float BrakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float newtonMetres);
  /// Steering angle about the wheel's local up axis (degrees, positive turns right).
  float SteerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees) { steerAngle_ = degrees; }
  /// Grip coefficients along and across the wheel.
  float ForwardFriction() const { return forwardFriction_; }
  float SidewaysFriction() const { return sidewaysFriction_; }
  void SetFriction(float forward, float sideways);

  /// Revolutions per minute, positive when rolling forward.
  float Rpm() const { return rpm_; }
  bool IsGrounded() const { return grounded_; }
  /// The ground contact of the last step; false (and `hit` untouched) when in the air.
  bool GetGroundHit(WheelHit& hit) const;
  /// Where the wheel's centre is and how it is turned (steer and spin), for drawing it.
  void GetWorldPose(Vec3& position, Quat& rotation) const;
  /// The body this wheel belongs to (the nearest enabled one at or above it), or null.
  Rigidbody* AttachedRigidbody() const override;

  void OnEnable() override;
  void OnDisable() override;

  static void describe(TypeInfo<WheelCollider>& t);

 private:
  friend class detail::PhysicsScene;
  bool BuildShape(detail::ShapeBuilder& builder) const override;

  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  float spring_ = 35000.0f;
  float damper_ = 4500.0f;
  float mass_ = 20.0f;
  float motorTorque_ = 0.0f;
  float brakeTorque_ = 0.0f;
  float steerAngle_ = 0.0f;
  float forwardFriction_ = 1.0f;
  float sidewaysFriction_ = 1.0f;

  // State of the last step.
  detail::PhysicsScene* scene_ = nullptr;  // while registered
  Ref<Rigidbody> body_;
  bool grounded_ = false;
  WheelHit hit_;
  float compression_ = 0;      // m, from full extension
  float angularSpeed_ = 0;     // rad/s
  float spinAngle_ = 0;        // rad, for drawing
  float rpm_ = 0;
};

}  // namespace platform
