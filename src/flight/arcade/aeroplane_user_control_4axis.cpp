#include "flight/arcade/aeroplane_user_control_4axis.h"

#include "platform/input/device_input.h"

namespace game {

void AeroplaneUserControl4Axis::Awake() { m_Aeroplane = GetGameObject().GetComponent<AeroplaneController>(); }

void AeroplaneUserControl4Axis::FixedUpdate() {
  float roll = roll_.Get();
  float pitch = pitch_.Get();
  // The air brakes: an on-screen button feeding the virtual button, or the desktop key or pad
  // button of the input configuration's "Fire1".
  const DeviceInput* device = GetWorld().Get<DeviceInput>();
  if (device && airBrakesKey_ == kUnresolved) airBrakesKey_ = device->FindButton(kAirBrakesButton);
  m_AirBrakes = airBrakes_.Get().pressed || (device && device->Button(airBrakesKey_));
  m_Yaw = yaw_.Get();
  m_Throttle = throttle_.Get();
  if (!m_Aeroplane) return;

  // The tilt axes ask for an attitude; the difference to the attitude of the last step (radians,
  // gain 1) is the control input, so a centred phone levels the wings and the nose.
  const float requestedBank = roll * maxRollAngle * kDegToRad;
  roll = Clamp(requestedBank - m_Aeroplane->RollAngle(), -1.0f, 1.0f);
  const float requestedPitch = pitch * maxPitchAngle * kDegToRad;
  pitch = Clamp(requestedPitch - m_Aeroplane->PitchAngle(), -1.0f, 1.0f);

  m_Aeroplane->Move(roll, pitch, m_Yaw, m_Throttle, m_AirBrakes);

  Transform& t = m_Aeroplane->GetTransform();
  v = t.Position();
  v.y = Clamp(v.y, kMinHeight, kMaxHeight);
  t.SetPosition(v);
}

void AeroplaneUserControl4Axis::describe(TypeInfo<AeroplaneUserControl4Axis>& t) {
  t.Field("maxRollAngle", &AeroplaneUserControl4Axis::maxRollAngle)
      .Field("maxPitchAngle", &AeroplaneUserControl4Axis::maxPitchAngle);
}

}  // namespace game
