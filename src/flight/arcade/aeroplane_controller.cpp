/*
 * Runs the flight model as a chain in which each step leaves its result in members for the later
 * ones. Angles feed the levelling, which fills in idle inputs; forward speed then scales drag,
 * lift and torque; the alignment factor from the aerodynamic step weights lift and torque.
 * Reordering the calls in Move would therefore mix values of two physics steps. Start has to find
 * the body first, since without it Move stops after the levelling.
 */
#include "flight/arcade/aeroplane_controller.h"

#include <cmath>

#include "platform/physics/physics_world.h"
#include "platform/physics/wheel_collider.h"

namespace game {

void AeroplaneController::Awake() { myScript = this; }

void AeroplaneController::Start() {
  m_Rigidbody = GetGameObject().GetComponent<Rigidbody>();
  if (m_Rigidbody) {
    // Kept as the base values, because CalculateDrag overwrites the body's drag each step; scaling
    // the body's current value instead would compound.
    m_OriginalDrag = m_Rigidbody->Drag();
    m_OriginalAngularDrag = m_Rigidbody->AngularDrag();
  }
  // Wheels on the root itself are left alone; those of the parts below it roll freely.
  for (Transform* child : GetTransform().Children())
    for (WheelCollider* wheel : child->GetGameObject().GetComponentsInChildren<WheelCollider>())
      if (wheel->Enabled()) wheel->SetMotorTorque(kWheelMotorTorque);
}

void AeroplaneController::Move(float rollInput, float pitchInput, float yawInput, float throttleInput,
                               bool airBrakes) {
  m_RollInput = rollInput;
  m_PitchInput = pitchInput;
  m_YawInput = yawInput;
  m_ThrottleInput = throttleInput;
  m_AirBrakes = airBrakes;

  ClampInputs();
  CalculateRollAndPitchAngles();
  AutoLevel();
  if (!m_Rigidbody) return;  // nothing can act on the aeroplane without its body
  CalculateForwardSpeed();
  ControlThrottle();
  CalculateDrag();
  CaluclateAerodynamicEffect();
  CalculateLinearForces();
  CalculateTorque();
  CalculateAltitude();
}

// Runs before AutoLevel, so the exact zeros it tests for survive and its own replacement values
// are not clamped.
void AeroplaneController::ClampInputs() {
  m_RollInput = Clamp(m_RollInput, -1.0f, 1.0f);
  m_PitchInput = Clamp(m_PitchInput, -1.0f, 1.0f);
  m_YawInput = Clamp(m_YawInput, -1.0f, 1.0f);
  m_ThrottleInput = Clamp(m_ThrottleInput, -1.0f, 1.0f);
}

// Measures attitude by looking at the level heading from the aeroplane's own axes. Nose up is
// negative: at 30 degrees up the level heading appears at y -0.5, z 0.87, giving -0.52 rad. Right
// wing down gives a positive roll angle. With the nose vertical both angles keep their last
// values.
void AeroplaneController::CalculateRollAndPitchAngles() {
  const Transform& t = GetTransform();
  Vec3 flatForward = t.Forward();
  flatForward.y = 0;
  // Nose straight up or down: no heading to measure against. A nose turned there by a rotation
  // keeps a rounding residue of about 1e-8 m, which would give a random heading, so that counts
  // as straight too.
  if (!(glm::dot(flatForward, flatForward) > kStraightUpOrDown)) return;
  flatForward = glm::normalize(flatForward);
  const Vec3 localFlatForward = t.InverseTransformDirection(flatForward);
  m_PitchAngle = std::atan2(localFlatForward.y, localFlatForward.z);
  const Vec3 flatRight = glm::cross(axis::Up, flatForward);
  const Vec3 localFlatRight = t.InverseTransformDirection(flatRight);
  m_RollAngle = std::atan2(localFlatRight.y, localFlatRight.x);
}

void AeroplaneController::AutoLevel() {
  // Needed even when the pilot is rolling, because CalculateTorque turns it into yaw.
  m_BankedTurnAmount = std::sin(m_RollAngle);
  // Exact zeros only: any input, however small, leaves that axis to the pilot for the step.
  if (m_RollInput == 0.0f) m_RollInput = -m_RollAngle * m_AutoRollLevel;
  // Squaring the sine makes the pull nose-up in a left or a right bank. At a bank of 0.5 rad with
  // a level nose the defaults give a pitch input of about -0.115, and a free roll input becomes
  // -0.1.
  if (m_PitchInput == 0.0f)
    m_PitchInput = -m_PitchAngle * m_AutoPitchLevel -
                   std::fabs(m_BankedTurnAmount * m_BankedTurnAmount * m_AutoTurnPitch);
}

void AeroplaneController::CalculateForwardSpeed() {
  const Vec3 localVelocity = GetTransform().InverseTransformDirection(m_Rigidbody->Velocity());
  // Moving backwards counts as zero, which also removes lift, control torque and angular drag.
  m_ForwardSpeed = std::max(0.0f, localVelocity.z);
}

void AeroplaneController::ControlThrottle() {
  if (m_Immobilized) m_ThrottleInput = -0.5f;
  // The input is a rate, so the throttle stays put at zero input. At full input a 0.02 s step adds
  // 0.006, about 3.3 s from idle to full; immobilized, running down from full takes twice that.
  m_Throttle = Clamp01(m_Throttle + m_ThrottleInput * StepSeconds() * m_ThrottleChangeSpeed);
  m_EnginePower = m_Throttle * m_MaxEnginePower;
}

void AeroplaneController::CalculateDrag() {
  const float extraDrag = glm::length(m_Rigidbody->Velocity()) * m_DragIncreaseFactor;
  // The brakes multiply base and extra drag together: a base of 0.1 at 50 m/s gives 0.15, or 0.45
  // with brakes at the default factor.
  m_Rigidbody->SetDrag(m_AirBrakes ? (m_OriginalDrag + extraDrag) * m_AirBrakesEffect : m_OriginalDrag + extraDrag);
  m_Rigidbody->SetAngularDrag(m_OriginalAngularDrag * m_ForwardSpeed);
}

void AeroplaneController::CaluclateAerodynamicEffect() {
  const Vec3 velocity = m_Rigidbody->Velocity();
  const float speed = glm::length(velocity);
  if (!(speed > 0)) return;  // m_AeroFactor keeps its value
  const Vec3 nose = GetTransform().Forward();
  const float alignment = glm::dot(nose, velocity / speed);
  // Squared cosine of the slip angle: 1 when flying along the nose, 0.25 at 60 degrees of slip, 0
  // when moving sideways.
  m_AeroFactor = alignment * alignment;
  const float dt = StepSeconds();
  // The blend target has no sideways part, so slip bleeds away into motion along the nose. At 50
  // m/s, aligned, with the defaults and a 0.02 s step, the share is 0.02 per step.
  const Vec3 newVelocity =
      Lerp(velocity, nose * m_ForwardSpeed, m_AeroFactor * m_ForwardSpeed * m_AerodynamicEffect * dt);
  m_Rigidbody->SetVelocity(newVelocity);
  // A zero velocity has no direction to turn the body toward.
  if (glm::dot(newVelocity, newVelocity) > 0) {
    const Quat turned = LookRotation(newVelocity, GetTransform().Up());
    const float airflow = Clamp01(m_ForwardSpeed / kFullAlignmentSpeed);
    m_Rigidbody->SetRotation(Slerp(m_Rigidbody->Rotation(), turned, m_AerodynamicEffect * dt * airflow));
  }
}

void AeroplaneController::CalculateLinearForces() {
  const Transform& t = GetTransform();
  Vec3 force = t.Forward() * m_EnginePower;
  // Perpendicular to the motion, so lift bends the path without driving the aeroplane along it; in
  // level forward flight it points up.
  const Vec3 liftDirection = Normalized(glm::cross(m_Rigidbody->Velocity(), t.Right()));
  // The reversed bounds make this 1 at standstill and 0 at m_ZeroLiftSpeed. With the defaults lift
  // peaks at 200 m/s: 40000 * 0.002 / 3, about 26.7 N when aligned.
  const float zeroLiftFactor = InverseLerp(m_ZeroLiftSpeed, 0, m_ForwardSpeed);
  const float liftPower = m_ForwardSpeed * m_ForwardSpeed * m_Lift * zeroLiftFactor * m_AeroFactor;
  force += liftDirection * liftPower;
  m_Rigidbody->AddForce(force);
}

void AeroplaneController::CalculateTorque() {
  const Transform& t = GetTransform();
  Vec3 torque{0, 0, 0};
  torque += m_PitchInput * m_PitchEffect * t.Right();
  torque += m_YawInput * m_YawEffect * t.Up();
  // Negated because a positive torque about the nose lowers the left wing, while positive roll
  // input must lower the right one.
  torque += -m_RollInput * m_RollEffect * t.Forward();
  // Yaws toward the lower wing, so a bank alone starts a turn.
  torque += m_BankedTurnAmount * m_BankedTurnEffect * t.Up();
  m_Rigidbody->AddTorque(torque * m_ForwardSpeed * m_AeroFactor);
}

void AeroplaneController::CalculateAltitude() {
  const PhysicsWorld* physics = GetWorld().Get<PhysicsWorld>();
  if (!physics) return;
  const Vec3 origin = GetTransform().Position() - axis::Up * kAltitudeRayOffset;
  RaycastHit hit;
  // The distance counts from the ray's start, so a pivot 110 m above the ground reads 100. When
  // nothing is hit the last altitude stays.
  if (physics->Raycast(origin, -axis::Up, hit)) m_Altitude = hit.distance;
}

void AeroplaneController::describe(TypeInfo<AeroplaneController>& t) {
  t.Field("m_MaxEnginePower", &AeroplaneController::m_MaxEnginePower)
      .Field("m_Lift", &AeroplaneController::m_Lift)
      .Field("m_ZeroLiftSpeed", &AeroplaneController::m_ZeroLiftSpeed)
      .Field("m_RollEffect", &AeroplaneController::m_RollEffect)
      .Field("m_PitchEffect", &AeroplaneController::m_PitchEffect)
      .Field("m_YawEffect", &AeroplaneController::m_YawEffect)
      .Field("m_BankedTurnEffect", &AeroplaneController::m_BankedTurnEffect)
      .Field("m_AerodynamicEffect", &AeroplaneController::m_AerodynamicEffect)
      .Field("m_AutoTurnPitch", &AeroplaneController::m_AutoTurnPitch)
      .Field("m_AutoRollLevel", &AeroplaneController::m_AutoRollLevel)
      .Field("m_AutoPitchLevel", &AeroplaneController::m_AutoPitchLevel)
      .Field("m_AirBrakesEffect", &AeroplaneController::m_AirBrakesEffect)
      .Field("m_ThrottleChangeSpeed", &AeroplaneController::m_ThrottleChangeSpeed)
      .Field("m_DragIncreaseFactor", &AeroplaneController::m_DragIncreaseFactor)
      .Method("Immobilize", &AeroplaneController::Immobilize)
      .Method("Reset", &AeroplaneController::Reset);
}

}  // namespace game
