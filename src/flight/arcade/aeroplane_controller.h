#pragma once
// AeroplaneController: the arcade flight model of the player's aeroplane. It turns the pilot's
// four control values and the air-brake switch into engine thrust, lift, speed-dependent drag,
// control torques, a banked-turn yaw, automatic levelling and a weathervane pull on the rigid
// body of its object, and publishes the aeroplane's state (speed, attitude, altitude, throttle).
//
// It does nothing by itself: the pilot input (AeroplaneUserControl4Axis) calls Move once per
// physics step while it is enabled. Frame and signs are the world's: local x toward the right
// wing, y up, z along the nose; a positive torque about x pitches the nose down, about y turns
// it right, about z lowers the left wing. Angles are in radians, speeds in m/s, forces in N.
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace game {

using namespace platform;

class AeroplaneController : public Component {
 public:
  /// The aeroplane created last: the player's aeroplane of the current level.
  static inline Ref<AeroplaneController> myScript;

  // Tuning, set per aeroplane template.
  float m_MaxEnginePower = 40;        // thrust at full throttle (N)
  float m_Lift = 0.002f;              // lift per squared m/s of forward speed
  float m_ZeroLiftSpeed = 300;        // forward speed at which lift has faded to zero (m/s)
  float m_RollEffect = 1;             // roll torque per unit of roll input (per m/s)
  float m_PitchEffect = 1;            // pitch torque per unit of pitch input (per m/s)
  float m_YawEffect = 0.2f;           // yaw torque per unit of yaw input (per m/s)
  float m_BankedTurnEffect = 0.5f;    // yaw torque per unit of sine of the bank (per m/s)
  float m_AerodynamicEffect = 0.02f;  // pull of the velocity toward the nose and back
  float m_AutoTurnPitch = 0.5f;       // nose-up pitch input added in a bank when pitch is free
  float m_AutoRollLevel = 0.2f;       // roll input per radian of bank when roll is free
  float m_AutoPitchLevel = 0.2f;      // pitch input per radian of pitch when pitch is free
  float m_AirBrakesEffect = 3;        // factor on the whole drag while the air brakes are on
  float m_ThrottleChangeSpeed = 0.3f; // throttle change per second at a throttle input of 1
  float m_DragIncreaseFactor = 0.001f;  // extra drag per m/s of speed

  /// Motor torque (N·m) given on the first frame to the wheels below the root's children, so
  /// that they roll freely rather than hold.
  static constexpr float kWheelMotorTorque = 0.18f;
  /// The altitude ray starts this far (m) below the pivot.
  static constexpr float kAltitudeRayOffset = 10;

  // ---- published state ----
  float Altitude() const { return m_Altitude; }
  float Throttle() const { return m_Throttle; }
  bool AirBrakes() const { return m_AirBrakes; }
  float ForwardSpeed() const { return m_ForwardSpeed; }
  float EnginePower() const { return m_EnginePower; }
  float MaxEnginePower() const { return m_MaxEnginePower; }
  float RollAngle() const { return m_RollAngle; }
  float PitchAngle() const { return m_PitchAngle; }
  float RollInput() const { return m_RollInput; }
  float PitchInput() const { return m_PitchInput; }
  float YawInput() const { return m_YawInput; }
  float ThrottleInput() const { return m_ThrottleInput; }
  /// Share of the motion along the nose (squared cosine of the slip angle), 0 … 1.
  float AeroFactor() const { return m_AeroFactor; }

  void Awake() override;
  void Start() override;

  /// One physics step of the model: stores the inputs, then runs the ten steps below in order.
  /// Roll, pitch and yaw are nominally −1 … 1; the throttle input is a rate (−1 … 1).
  void Move(float rollInput, float pitchInput, float yawInput, float throttleInput, bool airBrakes);
  /// From now on every step lowers the throttle at half rate, whatever the pilot does.
  void Immobilize() { m_Immobilized = true; }
  void Reset() { m_Immobilized = false; }

  static void describe(TypeInfo<AeroplaneController>& t);

 private:
  // The ten steps of Move, in order.
  void ClampInputs();
  void CalculateRollAndPitchAngles();
  void AutoLevel();
  void CalculateForwardSpeed();
  void ControlThrottle();
  void CalculateDrag();
  void CaluclateAerodynamicEffect();
  void CalculateLinearForces();
  void CalculateTorque();
  void CalculateAltitude();

  /// Squared length of the flattened nose direction at and below which the nose counts as
  /// pointing straight up or down.
  static constexpr float kStraightUpOrDown = 1e-10f;
  /// Forward speed (m/s) from which the body turns into its airflow at the full rate; slower,
  /// the turn fades to nothing at a standstill or rolling backwards, where the velocity's
  /// direction is the suspension's bounce and rounding, not an airflow.
  static constexpr float kFullAlignmentSpeed = 2;

  float StepSeconds() const { return GetWorld().GetTime().FixedDeltaTime(); }

  Ref<Rigidbody> m_Rigidbody;
  float m_OriginalDrag = 0;
  float m_OriginalAngularDrag = 0;
  float m_AeroFactor = 0;
  float m_BankedTurnAmount = 0;
  bool m_Immobilized = false;

  float m_Altitude = 0;
  float m_Throttle = 0;
  bool m_AirBrakes = false;
  float m_ForwardSpeed = 0;
  float m_EnginePower = 0;
  float m_RollAngle = 0;
  float m_PitchAngle = 0;
  float m_RollInput = 0;
  float m_PitchInput = 0;
  float m_YawInput = 0;
  float m_ThrottleInput = 0;
};

}  // namespace game
